// The ANSI sequences the door sends, built as plain strings so callers can join
// colour, position and text into one SendText. Glossary (ESC is byte 27):
//   AnsiColor(fg, bg)  ESC [ 0 ; F ; B m  (fg 0-7: reset, then colours)
//                      ESC [ 1 ; F ; B m  (fg 8-15: bold on, colours)
//                      F = map[fg & 7], B = map[bg] + 10
//                      (map: AnsiColorMap, portable/pc_palette.h)
//   AnsiGoto(col, row) ESC [ row ; col H  (cursor to 1-based cell)
//   ClearScreenBytes   ESC [ 0 m ESC [ 2 J (reset attributes, clear)
//   LastClearBytes     ESC [ 0 m ESC [ 2 J ESC [ H (the same, then the cursor
//                      home: ESC [ 2 J leaves it where it was, and the host's
//                      text after the door would start there)
//   SaveCursorBytes    ESC [ s            (remember the cursor's cell)
//   RestoreCursorBytes ESC [ u            (back to the remembered cell)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>


// fg 0-15, bg 0-7.
std::string AnsiColor(uint8_t fg, uint8_t bg);
std::string AnsiGoto(uint8_t col, uint8_t row);
// The same bytes appended to `frame`, for frames of many cells built at once.
void AppendAnsiGoto(std::string& frame, uint8_t col, uint8_t row);
void AppendAnsiColor(std::string& frame, uint8_t fg, uint8_t bg);

// A screen position computed in int, as the one byte a sequence takes for it.
inline uint8_t Cell(int value) {
  return static_cast<uint8_t>(value);
}
std::string ClearScreenBytes();
// The clear that ends a visit, whichever way it ends.
std::string LastClearBytes();
std::string SaveCursorBytes();
std::string RestoreCursorBytes();

// The last whole colour sequence (ESC [ ... m) in `bytes`, or empty: what a
// terminal's colours are after them, since every one the door sends sets
// both colours.
std::string_view LastColorSequence(std::string_view bytes);
std::string NumberText(int32_t n);
