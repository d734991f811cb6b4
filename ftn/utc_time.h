// UTC moments as the FTN pieces write them: broken into calendar parts (the
// packet's header and date field) and read back from the log's
// "2026-12-23T23:45:12Z" form. The calendar's own rules, no time zone files.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

struct UtcParts {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

UtcParts UtcPartsOf(std::time_t moment);

// "2026-12-23T23:45:12Z" (years 1970 to 9999, each part in its range) as a
// moment; nothing for any other text.
std::optional<std::time_t> ParseUtcTimeText(std::string_view text);
