// The slow, accurate path of the correctly rounded functions: the value is computed with
// increasing precision until its rounding to double is certain (Ziv's strategy).
#pragma once

namespace corvane::crmath {

// sin, cos and tan of a finite x with |x| >= 2^-27.
double accurateSin(double x);
double accurateCos(double x);
double accurateTan(double x);
// x^y for finite x > 0, x != 1, finite y != 0, where |y ln x| < 800.
double accuratePow(double x, double y);

}  // namespace corvane::crmath
