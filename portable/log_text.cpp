// Escaping for the log and history files. An escape is always "\" and then
// "x" with two hexadecimal digits, "\" or "\"", so a reader can undo it and a
// line holds nothing a terminal or a line-based tool would act on.
#include "portable/log_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "portable/cp437.h"

namespace {

// Takes an unsigned byte, so values from 0x80 up never count as control here; callers decide about
// those themselves.
bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// Always two digits, high half first, so the reader knows where the escape ends: byte 27 gives
// "\x1B", and a digit that follows it stays text.
void AppendHexEscape(std::string& out, unsigned char c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

// True when the byte went out as an escape (or as itself, for plain ASCII).
bool AppendAsciiOrEscape(std::string& out, unsigned char c) {
  // Must come before the plain ASCII case below, which would let both characters through bare and
  // leave the text ambiguous to undo.
  if (c == '\\' || c == '"') {
    out += '\\';
    out += static_cast<char>(c);
    return true;
  }
  if (IsControl(c)) {
    AppendHexEscape(out, c);
    return true;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
    return true;
  }
  // Nothing was appended: a byte from 0x80 up means different things in CP437 and in UTF-8, so the
  // caller has to write it.
  return false;
}

// Length of the valid UTF-8 sequence that starts text[at] (no overlong forms,
// no surrogates, nothing past U+10FFFF), or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  // 0x80-0xBF only continue a character, and 0xC0 and 0xC1 could only start overlong forms, so all
  // of these give 0.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // The length test keeps the reads below inside the text when a character is cut off at its end.
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  unsigned char second = byte(at + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

// Needs a nonzero length from Utf8SequenceLength; it checks nothing itself. E2 96 A0 gives 2, then
// 0x96, then U+25A0.
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t length) {
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t codePoint = static_cast<unsigned char>(text[at]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  return codePoint;
}

// Lower case is accepted too, though AppendHexEscape writes capitals; -1 marks a character that is
// no digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string Cp437FromLogText(std::string_view escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size();) {
    auto c = static_cast<unsigned char>(escaped[i]);
    // A backslash that ends the text, or an "\x" without two digits after it, matches neither
    // escape branch and is kept as an ordinary character.
    if (c == '\\' && i + 1 < escaped.size() && escaped[i + 1] != 'x') {
      out += escaped[i + 1];
      i += 2;
    } else if (c == '\\' && i + 3 < escaped.size() && HexDigit(escaped[i + 2]) >= 0 &&
               HexDigit(escaped[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(escaped[i + 2]) * 16 + HexDigit(escaped[i + 3]));
      i += 4;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      std::size_t length = Utf8SequenceLength(escaped, i);
      int byte = length == 0 ? -1 : Cp437FromUnicode(DecodeUtf8(escaped, i, length));
      out += byte >= 0 ? static_cast<char>(byte) : '?';
      // A broken sequence gives one "?" per byte, so reading resumes at the next possible start; a
      // valid character CP437 lacks gives a single "?" for its whole length.
      i += length == 0 ? 1 : length;
    }
  }
  return out;
}

std::string LogTextFromCp437(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    auto c = static_cast<unsigned char>(ch);
    if (!AppendAsciiOrEscape(out, c)) out += Cp437Glyph(c, false);
  }
  return out;
}

std::string LogTextFromNative(std::string_view native) {
  std::string out;
  for (std::size_t i = 0; i < native.size();) {
    auto c = static_cast<unsigned char>(native[i]);
    if (AppendAsciiOrEscape(out, c)) {
      ++i;
      continue;
    }
    std::size_t length = Utf8SequenceLength(native, i);
    // Only the one bad byte is escaped, so a valid character right after it is still kept whole.
    if (length == 0) {
      AppendHexEscape(out, c);
      ++i;
    } else {
      out += native.substr(i, length);
      i += length;
    }
  }
  return out;
}

std::string LogField(std::string_view key, std::string_view escapedValue) {
  std::string field = " ";
  field += key;
  field += "=\"";
  field += escapedValue;
  field += '"';
  return field;
}

// Each field must follow its predecessor after exactly one space. A bare word before a key ends up
// inside the key and a doubled or closing space leaves no valid key, so the whole line is refused.
std::optional<LogLineFields> SplitLogLine(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  LogLineFields split;
  std::size_t at = line.find(' ');
  // Without a space, `at` is npos: the whole line is the time, the loop is skipped and the result
  // has no fields.
  split.time = std::string(line.substr(0, at));
  if (split.time.empty()) return std::nullopt;
  while (at < line.size()) {
    std::size_t keyStart = at + 1;
    std::size_t equals = line.find('=', keyStart);
    if (equals == std::string_view::npos || equals == keyStart) return std::nullopt;
    std::string key(line.substr(keyStart, equals - keyStart));
    if (key.find(' ') != std::string::npos) return std::nullopt;
    std::size_t valueStart = equals + 1;
    std::string value;
    if (valueStart < line.size() && line[valueStart] == '"') {
      std::size_t i = valueStart + 1;
      for (; i < line.size() && line[i] != '"'; ++i) {
        // The backslash and the character after it are copied as a pair, so the quote in a\"b does
        // not end the value.
        if (line[i] == '\\' && i + 1 < line.size()) value += line[i++];
        value += line[i];
      }
      if (i >= line.size()) return std::nullopt;  // no closing quote
      at = i + 1;
      if (at < line.size() && line[at] != ' ') return std::nullopt;
    } else {
      // For the last value find gives npos; capping it at the line's size ends the loop.
      at = std::min(line.find(' ', valueStart), line.size());
      value = std::string(line.substr(valueStart, at - valueStart));
    }
    split.fields.emplace_back(std::move(key), std::move(value));
  }
  return split;
}

// The view points into `line`, which must outlive it. A missing key and an empty value look the
// same.
std::string_view FieldValue(const LogLineFields& line, std::string_view key) {
  for (const auto& [name, value] : line.fields) {
    if (name == key) return value;
  }
  return {};
}

// Civil date from days since 1970 by the calendar's own rules, the same on
// every system (no time zone files, no gmtime_r).
std::string UtcTimeText(std::time_t moment) {
  using namespace std::chrono;
  sys_seconds at{seconds{moment}};
  // floor rounds down even before 1970, so the clock is never negative: -1 gives 1969-12-31 at
  // 23:59:59.
  sys_days day = floor<days>(at);
  year_month_day date{day};
  hh_mm_ss<seconds> clock{at - day};
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02lld:%02lld:%02lldZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long long>(clock.hours().count()),
                static_cast<long long>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()));
  return std::string(text.data());
}
