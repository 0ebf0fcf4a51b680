// MPFR as the oracle of the correctly rounded functions: each result rounded once to the nearest
// double, subnormals included. For the tests and the soak; the product never links MPFR.
#pragma once

#include <mpfr.h>

namespace corvane {

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Results rounded to double by MPFR, subnormals included.
class Mpfr {
 public:
  Mpfr() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_inits2(53, a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
  }
  ~Mpfr() { mpfr_clears(a_, b_, r_, static_cast<mpfr_ptr>(nullptr)); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;

  double unary(MpfrUnary f, double x) {
    mpfr_set_d(a_, x, MPFR_RNDN);
    const int ternary = f(r_, a_, MPFR_RNDN);
    mpfr_subnormalize(r_, ternary, MPFR_RNDN);
    return mpfr_get_d(r_, MPFR_RNDN);
  }
  double pow(double x, double y) {
    mpfr_set_d(a_, x, MPFR_RNDN);
    mpfr_set_d(b_, y, MPFR_RNDN);
    const int ternary = mpfr_pow(r_, a_, b_, MPFR_RNDN);
    mpfr_subnormalize(r_, ternary, MPFR_RNDN);
    return mpfr_get_d(r_, MPFR_RNDN);
  }

 private:
  mpfr_t a_, b_, r_;
};

}  // namespace corvane
