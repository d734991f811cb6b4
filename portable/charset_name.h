// Whether a locale's name says UTF-8, read from its variables in the order the
// C library reads them, without changing the program's own locale.
#pragma once

// The locale's character set is UTF-8: the first of LC_ALL, LC_CTYPE, LANG
// that is set and non-empty says "UTF-8" or "utf8" (any case).
bool CharsetIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);
