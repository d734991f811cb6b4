// Calendar arithmetic through std::chrono's civil types.
#include "ftn/utc_time.h"

#include <chrono>

UtcParts UtcPartsOf(std::time_t moment) {
  using namespace std::chrono;
  sys_seconds at{seconds{moment}};
  sys_days day = floor<days>(at);
  year_month_day date{day};
  hh_mm_ss<seconds> clock{at - day};
  return UtcParts{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day())),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count())};
}

namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<std::time_t> ParseUtcTimeText(std::string_view text) {
  // 0123456789012345678 9
  // 2026-12-23T23:45:12 Z
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  UtcParts parts;
  if (!Digits(text, 0, 4, parts.year) || !Digits(text, 5, 2, parts.month) ||
      !Digits(text, 8, 2, parts.day) || !Digits(text, 11, 2, parts.hour) ||
      !Digits(text, 14, 2, parts.minute) || !Digits(text, 17, 2, parts.second)) {
    return std::nullopt;
  }
  using namespace std::chrono;
  year_month_day date{year{parts.year}, month{static_cast<unsigned>(parts.month)},
                      day{static_cast<unsigned>(parts.day)}};
  if (parts.year < 1970 || !date.ok() || parts.hour > 23 || parts.minute > 59 || parts.second > 59) {
    return std::nullopt;
  }
  sys_seconds at = sys_days{date} + hours{parts.hour} + minutes{parts.minute} + seconds{parts.second};
  return static_cast<std::time_t>(at.time_since_epoch().count());
}
