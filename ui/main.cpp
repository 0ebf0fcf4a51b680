// corvane: the desktop program's entry on Linux (Windows enters through wWinMain, under platform/).
#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ui/program.h"

int main() {
#ifdef __GLIBC__
  // One malloc arena for every thread, set before any thread starts. GTK's file chooser lists the
  // folder on GLib's worker threads; in arenas of their own the pieces they free stayed resident,
  // and every Save dialog left the program larger (about 4 MiB over 400 dialogs on a folder that
  // gains a file each time). This program's own threads allocate nothing while sounds render or
  // play, so sharing one arena costs them nothing.
  mallopt(M_ARENA_MAX, 1);
#endif
#ifdef SIGPIPE
  // A reader that stops reading the printed states must not end the program.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  return corvane::runProgram();
}
