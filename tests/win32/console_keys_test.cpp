// Console key records as the door's key bytes: the scan codes the record
// carries, characters in CP437 or the ANSI code page, and what gives nothing.
#include "system/windows/console_keys.h"

#include <gtest/gtest.h>

namespace {

KEY_EVENT_RECORD Key(WORD vk, WORD scan, wchar_t ch, DWORD state = 0, BOOL down = TRUE) {
  KEY_EVENT_RECORD key{};
  key.bKeyDown = down;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = vk;
  key.wVirtualScanCode = scan;
  key.uChar.UnicodeChar = ch;
  key.dwControlKeyState = state;
  return key;
}

TEST(ConsoleKeys, RecordsGiveThePcKeyboardsBytes) {
  struct Case {
    const char* what;
    KEY_EVENT_RECORD key;
    std::string bytes;
  };
  const Case cases[] = {
      {"letter", Key('A', 30, L'a'), "a"},
      {"Enter", Key(VK_RETURN, 28, L'\r'), "\r"},
      {"Backspace", Key(VK_BACK, 14, L'\b'), "\b"},
      {"Escape", Key(VK_ESCAPE, 1, 27), "\x1b"},
      {"Escape with no character", Key(VK_ESCAPE, 1, 0), "\x1b"},
      {"Ctrl-C", Key('C', 46, 3, LEFT_CTRL_PRESSED), "\x03"},
      {"left arrow", Key(VK_LEFT, 75, 0, ENHANCED_KEY), std::string("\0\x4b", 2)},
      {"F1", Key(VK_F1, 59, 0), std::string("\0\x3b", 2)},
      {"Delete", Key(VK_DELETE, 83, 0, ENHANCED_KEY), std::string("\0\x53", 2)},
      {"Alt-X", Key('X', 45, L'x', LEFT_ALT_PRESSED), std::string("\0\x2d", 2)},
      {"AltGr character", Key('Q', 16, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), "@"},
      {"e acute", Key(0, 0, L'\u00e9'), "\x82"},
      {"box drawing", Key(0, 0, L'\u2550'), "\xcd"},
      {"no CP437 glyph", Key(0, 0, L'\u20ac'), ""},
      {"half a surrogate pair", Key(0, 0, 0xD83D), ""},
      {"Shift alone", Key(VK_SHIFT, 42, 0, SHIFT_PRESSED), ""},
      {"Ctrl alone", Key(VK_CONTROL, 29, 0, LEFT_CTRL_PRESSED), ""},
      {"key released", Key('A', 30, L'a', 0, FALSE), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyBytes(c.key, true), c.bytes) << c.what;
}

TEST(ConsoleKeys, TextTakenAsTypedKeepsAsciiAndLeavesCp437Alone) {
  EXPECT_EQ(KeyBytes(Key('A', 30, L'a'), false), "a");
  // The ANSI code page decides the bytes; they are never CP437's box drawing.
  EXPECT_NE(KeyBytes(Key(0, 0, L'\u00e9'), false), "\x82");
}

}  // namespace
