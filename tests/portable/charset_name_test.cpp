// The locale's variables read as the C library reads them: the first one set
// decides whether text is UTF-8.
#include "portable/charset_name.h"

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
  const char* lcAll;
  const char* lcCtype;
  const char* lang;
  bool utf8;
};

const LocaleCase kLocales[] = {
    {nullptr, nullptr, "en_US.UTF-8", true},
    {nullptr, nullptr, "C.utf8", true},
    {nullptr, nullptr, "de_DE.Utf-8@euro", true},
    {nullptr, nullptr, "C", false},
    {nullptr, nullptr, nullptr, false},
    {"C", nullptr, "en_US.UTF-8", false},      // LC_ALL wins
    {"", "en_US.UTF-8", "C", true},            // an empty one does not count
    {nullptr, "POSIX", "en_US.UTF-8", false},  // LC_CTYPE before LANG
    {nullptr, nullptr, "en_US.ISO-8859-1", false},
};

TEST(CharsetIsUtf8, FirstSetVariableDecides) {
  for (const LocaleCase& c : kLocales) {
    EXPECT_EQ(CharsetIsUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
