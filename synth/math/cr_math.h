// Correctly rounded sin, cos, tan and pow on doubles: the exact value rounded once to the nearest
// double (ties to even), the same on every platform. Special values follow C99 Annex F.
#pragma once

#include "synth/math/fused_path.h"

namespace corvane {

namespace crmath {
// The two fast paths of each function (synth/math/fused_path.h chooses); both round correctly. Where
// the fused path cannot exist, the fused names run the generic path, and are never chosen.
double sinGeneric(double x);
double cosGeneric(double x);
double tanGeneric(double x);
double powGeneric(double x, double y);
double sinFused(double x);
double cosFused(double x);
double tanFused(double x);
double powFused(double x, double y);
}  // namespace crmath

inline double crSin(double x) { return crmath::fusedPathActive() ? crmath::sinFused(x) : crmath::sinGeneric(x); }
inline double crCos(double x) { return crmath::fusedPathActive() ? crmath::cosFused(x) : crmath::cosGeneric(x); }
inline double crTan(double x) { return crmath::fusedPathActive() ? crmath::tanFused(x) : crmath::tanGeneric(x); }
inline double crPow(double x, double y) {
  return crmath::fusedPathActive() ? crmath::powFused(x, y) : crmath::powGeneric(x, y);
}

// Exactly float(crSin(x)) and float(crPow(x, y)), the double rounded once more to float, for every
// argument on both paths; faster where the double need not be formed (synth/math/single_rounding.cpp).
float crSinToSingle(double x);
float crPowToSingle(double x, double y);

}  // namespace corvane
