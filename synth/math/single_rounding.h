// The fast paths of crSinToSingle and crPowToSingle alone, for the tests and benchmarks that count
// how often the correctly rounded double must still decide.
#pragma once

namespace corvane::crmath {

// Whether the fast path decided float(crSin(x)) (or float(crPow(x, y))), stored then in `out`.
bool sinToSingleFast(double x, float& out);
bool powToSingleFast(double x, double y, float& out);

}  // namespace corvane::crmath
