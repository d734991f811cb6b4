// The ANSI sequences the door sends, built as plain strings so callers can join
// colour, position and text into one SendText. Glossary (ESC is byte 27):
//   AnsiColor(fg, bg)  ESC [ 0 ; F ; B m  (fg 0-7: reset, then colours)
//                      ESC [ 1 ; F ; B m  (fg 8-15: bold on, colours)
//                      F = 30 + map[fg & 7], B = 40 + map[bg]
//   AnsiGoto(col, row) ESC [ row ; col H  (cursor to 1-based cell)
//   ClearScreen        ESC [ 0 m ESC [ 2 J (reset attributes, clear)
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "door/console/console_channels.h"

// ANSI colour numbers of PC palette colours 0-7 (black, blue, green, cyan, red,
// magenta, brown, light grey).
inline constexpr std::array<uint8_t, 8> AnsiColorMap = {30, 34, 32, 36, 31, 35, 33, 37};

// fg 0-15, bg 0-7.
std::string AnsiColor(uint8_t fg, uint8_t bg);
std::string AnsiGoto(uint8_t col, uint8_t row);
std::string ClearScreenBytes();
void ClearScreen(DoorConsole& console);
std::string NumberText(int32_t n);

// Returns once the tick clock shows at least `hundredths` more than now,
// sleeping, never spinning: Pause(2) lasts until the next tick.
void Pause(uint16_t hundredths);
