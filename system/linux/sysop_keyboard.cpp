// The sysop's keyboard on standard input. Bytes are taken only when poll says
// they are there, so the descriptor stays as the shell left it (blocking); at
// end of file it is never polled again, since a closed input is always
// "readable" and would turn every wait into a spin.
#include "system/sysop_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "system/input_arrival.h"
#include "system/keyboard_reports.h"
#include "system/linux/arrived_input.h"
#include "system/linux/exit_internals.h"
#include "system/program_exit.h"
#include "system/tick_clock.h"

namespace {

constexpr char kCtrlC = 3;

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

void Decode(SysopKeyboard& keyboard, std::string_view bytes) {
  if (!keyboard.isTerminal) {
    RoomToHold(keyboard.ready).append(bytes);
    return;
  }
  bool wasPending = PcKeyPending(keyboard.decoder);
  PcKeyDecode(keyboard.decoder, bytes, RoomToHold(keyboard.ready));
  if (!PcKeyPending(keyboard.decoder)) {
    keyboard.escapeDeadlineMs = 0;
  } else if (!wasPending) {
    keyboard.escapeDeadlineMs = MonotonicMs() + kKeyboardEscapeWaitMs;
  }
}

void FlushDueEscape(SysopKeyboard& keyboard) {
  if (!PcKeyPending(keyboard.decoder)) return;
  if (!keyboard.ended && MonotonicMs() < keyboard.escapeDeadlineMs) return;
  PcKeyFlush(keyboard.decoder, RoomToHold(keyboard.ready));
  keyboard.escapeDeadlineMs = 0;
}

void TakeInKeys(SysopKeyboard& keyboard) {
  if (keyboard.ended || keyboard.fd < 0 || keyboard.quiet) return;
  char buffer[256];
  Arrived got = ReadArrived(keyboard.fd, POLLIN, buffer);
  if (got.what == Arrival::kNothing) return;
  if (got.what == Arrival::kEnded) {
    keyboard.ended = true;
    return;
  }
  std::string_view bytes(buffer, got.size);
  if (bytes.find(kCtrlC) != std::string_view::npos) ExitOnCtrlC();
  Decode(keyboard, bytes);
}

}  // namespace

void KeyboardTakeArrived(SysopKeyboard& keyboard) {
  TakeInKeys(keyboard);
  FlushDueEscape(keyboard);
}

// Raw mode goes on whatever the descriptor is held for: a terminal left
// open for writing alone is still the sysop's terminal.
bool StartKeyboard(int fd, bool) {
  bool terminal = isatty(fd) == 1;
  if (terminal) MakeRaw(fd);
  return terminal;
}
