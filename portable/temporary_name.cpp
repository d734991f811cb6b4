// The temporary-name test, the same on every system (see temporary_name.h).
#include "portable/temporary_name.h"

bool IsTemporaryName(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + kTemporaryMarker.size() + kTemporaryLetters) return false;
  if (entry.substr(0, base.size()) != base) return false;
  if (entry.substr(base.size(), kTemporaryMarker.size()) != kTemporaryMarker) return false;
  for (char c : entry.substr(base.size() + kTemporaryMarker.size())) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

std::string TemporaryPrefix(const std::string& path) {
  return path + std::string(kTemporaryMarker);
}
