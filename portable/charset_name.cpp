// The locale variables' rule: LC_ALL before LC_CTYPE before LANG, an empty one
// counting as unset, and "UTF-8" or "utf8" anywhere in the chosen name.
#include "portable/charset_name.h"

#include <string_view>

#include "portable/ascii_case.h"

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

bool CharsetIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* chosen = NonEmpty(lcAll);
  if (chosen == nullptr) chosen = NonEmpty(lcCtype);
  if (chosen == nullptr) chosen = NonEmpty(lang);
  if (chosen == nullptr) return false;
  return ContainsIgnoringCase(chosen, "utf-8") || ContainsIgnoringCase(chosen, "utf8");
}
