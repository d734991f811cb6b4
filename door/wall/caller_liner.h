// The liner a caller adds in a visit and how they signed it: what the editor
// and the save questions give, and what the save, the log and the history
// take.
#pragma once

#include <string_view>

#include "common/short_string.h"

// How the caller signed: the author shown on the wall, and the word the log
// and the history keep for the choice.
struct Signature {
  ShortString author;
  std::string_view word;  // "handle", "name" or "anonymous"
};

struct CallerLiner {
  ShortString text;
  Signature signature;
};
