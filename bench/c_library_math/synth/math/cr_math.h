// Stands in for synth/math/cr_math.h in the benchmarks' baseline builds of the synthesis: the C
// library's sin, cos, tan and pow under the names of the correctly rounded functions (rounded to float
// for the single-rounding ones). With CORVANE_LOG_MATH_ARGUMENTS, every eighth argument of each
// function is also recorded.
#pragma once

#include <cmath>

#ifdef CORVANE_LOG_MATH_ARGUMENTS
#include "math_argument_log.h"
#endif

namespace corvane {

#ifdef CORVANE_LOG_MATH_ARGUMENTS
inline double crSin(double x) { return logArgument(MathFunction::Sin, x, 0.0), std::sin(x); }
inline double crCos(double x) { return logArgument(MathFunction::Cos, x, 0.0), std::cos(x); }
inline double crTan(double x) { return logArgument(MathFunction::Tan, x, 0.0), std::tan(x); }
inline double crPow(double x, double y) { return logArgument(MathFunction::Pow, x, y), std::pow(x, y); }
#else
inline double crSin(double x) { return std::sin(x); }
inline double crCos(double x) { return std::cos(x); }
inline double crTan(double x) { return std::tan(x); }
inline double crPow(double x, double y) { return std::pow(x, y); }
#endif

// Logged, where logging is on, as the sin and pow they round.
inline float crSinToSingle(double x) { return static_cast<float>(crSin(x)); }
inline float crPowToSingle(double x, double y) { return static_cast<float>(crPow(x, y)); }

}  // namespace corvane
