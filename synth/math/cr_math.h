// Correctly rounded sin, cos, tan and pow on doubles: the exact value rounded once to the nearest
// double (ties to even), the same on every platform. Special values follow C99 Annex F.
#pragma once

namespace corvane {

double crSin(double x);
double crCos(double x);
double crTan(double x);
double crPow(double x, double y);

}  // namespace corvane
