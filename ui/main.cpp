// corvane: the desktop program's entry on Linux (Windows enters through wWinMain, under platform/).
#include <csignal>

#include "ui/program.h"

int main() {
#ifdef SIGPIPE
  // A reader that stops reading the printed states must not end the program.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  return corvane::runProgram();
}
