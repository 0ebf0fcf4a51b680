// The desktop program from start-up to its exit status, for the platform's entry point.
#pragma once

namespace corvane {

// Start-up in a fixed order, then the message loop; returns the exit status: 0 when the window was
// closed, 1 when no window could be made (the reason is on standard error).
int runProgram();

}  // namespace corvane
