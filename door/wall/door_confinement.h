// The door confines itself once the caller's line, the screens, the
// configuration and the wall are open, before the caller's first key is read:
// from then on it can reach only the data folder's files (and where their
// links lead), the log's and the page's folders, and the descriptors it
// already holds. --no-confine keeps every right.
#pragma once

#include <string>

#include "common/short_string.h"

// `dataPath` is the data folder; `htmlFile` the --html page, if any.
void ConfineDoor(const ShortString& dataPath, const std::string& htmlFile, bool noConfine);
