// ANSI colour, cursor and clear sequences, decimal numbers, and the tick pause.
#include "door/console/ansi.h"

#include "platform/pc_palette.h"
#include "platform/tick_clock.h"

std::string AnsiColor(uint8_t fg, uint8_t bg) {
  const bool bright = fg >= 8;
  std::string s = "\x1b[";
  s += bright ? "1;" : "0;";
  s += NumberText(30 + kPcToAnsiDigit[fg & 7]);
  s += ';';
  s += NumberText(40 + kPcToAnsiDigit[bg & 7]);
  s += 'm';
  return s;
}

std::string AnsiGoto(uint8_t col, uint8_t row) {
  return "\x1b[" + NumberText(row) + ";" + NumberText(col) + "H";
}

std::string ClearScreenBytes() {
  return "\x1b[0m\x1b[2J";
}

std::string NumberText(int32_t n) {
  return std::to_string(n);
}

void Pause(uint16_t hundredths) {
  uint64_t start = TickHundredths(CurrentTick());
  SleepUntilTick(FirstTickShowing(start + hundredths));
}
