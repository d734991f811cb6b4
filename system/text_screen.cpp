// The text screen's two meetings with the system: asking whether its terminal
// shows UTF-8 when it is opened, and writing the bytes an operation returned.
#include "system/text_screen.h"

#include "system/terminal_traits.h"
#include "system/write_all.h"

TextScreen OpenTextScreen(int fd, TerminalSize size) {
  return NewTextScreen(fd, size, ShowsUnicode(fd));
}

void ScreenSend(const TextScreen& screen, std::string_view bytes) {
  if (bytes.empty()) return;
  WriteAll(WriteTarget{screen.fd}, bytes);
}
