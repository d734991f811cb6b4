// The sysop's keyboard on standard input. Bytes are taken only when poll says
// they are there, so the descriptor stays as the shell left it (blocking); at
// end of file it is never polled again, since a closed input is always
// "readable" and would turn every wait into a spin.
#include "system/sysop_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "system/input_arrival.h"
#include "system/keyboard_reports.h"
#include "system/linux/arrived_input.h"
#include "system/linux/exit_internals.h"

namespace {

void MakeRaw(int fd) {
  termios raw{};
  if (!KeepTerminalSettings(fd, &raw)) return;
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT);
  raw.c_oflag &= ~OPOST;  // both programs send CR LF themselves
  raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSAFLUSH, &raw);
}

}  // namespace

TypedArrival KeyboardReadArrived(SysopKeyboard& keyboard) {
  char buffer[256];
  Arrived got = ReadArrived(keyboard.fd, POLLIN, buffer);
  if (got.what == Arrival::kEnded) keyboard.ended = true;
  if (got.what != Arrival::kBytes) return {};
  return {std::string(buffer, got.size), keyboard.isTerminal};
}

// Raw mode goes on whatever the descriptor is held for: a terminal left
// open for writing alone is still the sysop's terminal.
bool StartKeyboard(int fd, bool) {
  bool terminal = isatty(fd) == 1;
  if (terminal) MakeRaw(fd);
  return terminal;
}
