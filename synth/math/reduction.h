// Cody-Waite reduction of an argument by a step of pi/256 or pi/1024: the first step of the fast
// paths of sin, cos and tan.
#pragma once

#include "synth/math/double_double.h"

namespace corvane::crmath {

struct Reduction {
  long long k;
  double rh, rl;  // r = rh + rl
};

// x = k step + r, |r| <= step/2 (1 + 2^-25), for |x step^-1| < 2^27. `step` holds the step in parts
// of 26, 26 and 53 bits and `inverse` its reciprocal. k step[0] and k step[1] are exact, and so
// are x - k step[0] and then - k step[1]: each difference is a multiple of min(ulp(x), ulp of the
// part) with few enough such units to be a double (the fast paths' headers count them for their
// step). The error of r is that of k step[2]: below |k| 2^-53 |step[2]| (half an ulp of step[2]
// times k, and the rounding of the product).
[[gnu::always_inline]] inline Reduction reduceBy(double x, const double (&step)[3], double inverse) {
  Reduction out;
  const double k = nearestInteger(x * inverse);
  const double t = (x - k * step[0]) - k * step[1];
  twoSum(t, -(k * step[2]), out.rh, out.rl);
  out.k = static_cast<long long>(k);
  return out;
}

}  // namespace corvane::crmath
