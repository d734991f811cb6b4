// Saving and restoring the sysop's terminal settings for the try-out host.
#include "tryout/console_terminal.h"

#include <termios.h>
#include <unistd.h>

namespace {

termios gSaved{};
bool gHaveSaved = false;

}  // namespace

void RememberConsoleTerminal() {
  gHaveSaved = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &gSaved) == 0;
}

void RestoreConsoleTerminal() {
  if (gHaveSaved) tcsetattr(STDIN_FILENO, TCSADRAIN, &gSaved);
}
