// The sysop's screen on standard output. Whether CP437 must become UTF-8 is
// decided once, when the console is opened (ShowsUnicode, in the system's
// layer); the locale test here reads the variables as the C library would,
// without changing the program's own locale.
#include "platform/sysop_console.h"

#include "platform/cp437.h"
#include "platform/write_all.h"

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  for (std::size_t start = 0; start + word.size() <= text.size(); ++start) {
    bool same = true;
    for (std::size_t i = 0; i < word.size() && same; ++i) {
      char c = text[start + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == word[i];
    }
    if (same) return true;
  }
  return false;
}

const char* NonEmpty(const char* value) {
  return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

}  // namespace

bool CharsetIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* chosen = NonEmpty(lcAll);
  if (chosen == nullptr) chosen = NonEmpty(lcCtype);
  if (chosen == nullptr) chosen = NonEmpty(lang);
  if (chosen == nullptr) return false;
  return ContainsIgnoringCase(chosen, "utf-8") || ContainsIgnoringCase(chosen, "utf8");
}

void OpenSysopConsole(SysopConsole& console, int fd) {
  console.fd = fd;
  console.toUnicode = ShowsUnicode(fd);
}

void ConsoleWrite(const SysopConsole& console, std::string_view cp437) {
  if (console.fd < 0 || cp437.empty()) return;
  WriteTarget target{console.fd, false, false};
  if (console.toUnicode) {
    WriteAll(target, Cp437ToUtf8(cp437));
  } else {
    WriteAll(target, cp437);
  }
}
