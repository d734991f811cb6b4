// Reading the locale's character set from its variables as the C library
// would, without changing the program's own locale; and the rule, the same on
// every system, for what the sysop's messages are written in.
#include "portable/ascii_case.h"
#include "system/terminal_traits.h"

#include <string_view>

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  for (std::size_t start = 0; start + word.size() <= text.size(); ++start) {
    if (SameIgnoringAsciiCase(text.substr(start, word.size()), word)) return true;
  }
  return false;
}

const char* NonEmpty(const char* value) {
  return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

}  // namespace

bool MessagesShowUnicode(int fd) {
  return IsTerminal(fd) ? ShowsUnicode(fd) : LocaleIsUtf8();
}

bool CharsetIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* chosen = NonEmpty(lcAll);
  if (chosen == nullptr) chosen = NonEmpty(lcCtype);
  if (chosen == nullptr) chosen = NonEmpty(lang);
  if (chosen == nullptr) return false;
  return ContainsIgnoringCase(chosen, "utf-8") || ContainsIgnoringCase(chosen, "utf8");
}
