// The arguments a build of the synthesis passes to sin, cos, tan and pow (every eighth call of each).
#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

enum class MathFunction { Sin, Cos, Tan, Pow };

void logArgument(MathFunction function, double x, double y);

// Renders the sounds of the given states and returns the arguments logged for `function`
// (x and y alternately for pow).
std::vector<double> loggedArguments(MathFunction function, const std::uint32_t* states, int count);

}  // namespace corvane
