/*
 * Keeps one process-wide log of sampled math arguments. logArgument records calls as they happen;
 * loggedArguments clears the log, renders each state through generateSample and returns one
 * function's list.
 */
#include "math_argument_log.h"

#include "synth/pipeline.h"
#include "synth/random_source.h"

namespace corvane {

namespace {

struct Log {
  std::vector<double> arguments[4];
  unsigned calls[4] = {};
};

Log& theLog() {
  static Log log;
  return log;
}

}  // namespace

void logArgument(MathFunction function, double x, double y) {
  Log& log = theLog();
  const auto f = static_cast<int>(function);
  // Every call is counted, but only calls 0, 8, 16 and so on are kept, because the post-increment
  // tests the count from before this call.
  if (log.calls[f]++ % 8 != 0) return;
  log.arguments[f].push_back(x);
  if (function == MathFunction::Pow) log.arguments[f].push_back(y);
}

std::vector<double> loggedArguments(MathFunction function, const std::uint32_t* states, int count) {
  Log& log = theLog();
  log = Log{};
  for (int i = 0; i < count; ++i) {
    randomSource.seed(states[i]);
    generateSample();
  }
  return log.arguments[static_cast<int>(function)];
}

}  // namespace corvane
