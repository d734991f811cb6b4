// Key records turned into PC key bytes (see console_keys.h).
#include "system/windows/console_keys.h"

#include <algorithm>

#include "portable/cp437.h"

namespace {

bool IsModifierKey(WORD vk) {
  switch (vk) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL: case VK_NUMLOCK:
    case VK_SCROLL: case VK_LWIN: case VK_RWIN: case VK_APPS: return true;
    default: return false;
  }
}

// Alt alone, not the Ctrl and right Alt that some layouts use as AltGr.
bool AltHeld(DWORD state) {
  bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  return alt && !ctrl;
}

std::string CharacterBytes(wchar_t ch, bool toCp437) {
  if (ch < 128) return std::string(1, static_cast<char>(ch));
  if (ch >= 0xD800 && ch <= 0xDFFF) return "";  // half of a character beyond CP437
  if (toCp437) {
    int b = Cp437FromUnicode(static_cast<char32_t>(ch));
    return b < 0 ? "" : std::string(1, static_cast<char>(b));
  }
  char bytes[8];
  int n = WideCharToMultiByte(CP_ACP, 0, &ch, 1, bytes, sizeof bytes, nullptr, nullptr);
  return std::string(bytes, static_cast<std::size_t>(std::max(n, 0)));
}

// Keys that are characters on the PC although some consoles (Wine's among
// them) give them no character in the record.
wchar_t ControlCharacter(WORD vk) {
  switch (vk) {
    case VK_ESCAPE: return 27;
    case VK_RETURN: return 13;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    default: return 0;
  }
}

}  // namespace

std::string KeyBytes(const KEY_EVENT_RECORD& key, bool toCp437) {
  if (!key.bKeyDown || IsModifierKey(key.wVirtualKeyCode)) return "";
  wchar_t ch = key.uChar.UnicodeChar;
  if (ch == 0) ch = ControlCharacter(key.wVirtualKeyCode);
  auto scan = static_cast<char>(key.wVirtualScanCode);
  if (ch == 0 || AltHeld(key.dwControlKeyState)) return std::string{'\0', scan};
  return CharacterBytes(ch, toCp437);
}

