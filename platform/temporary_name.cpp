// The temporary-name test, the same on every system (see temporary_name.h).
#include "platform/temporary_name.h"

bool IsTemporaryName(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + 1 + kTemporaryLetters) return false;
  if (entry.substr(0, base.size()) != base || entry[base.size()] != '.') return false;
  for (char c : entry.substr(base.size() + 1)) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}
