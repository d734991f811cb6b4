// Text for the sysop's log and history files: every field as UTF-8 with the
// bytes that could break a line's shape (control bytes, line ends, the
// backslash and the quote) written as escapes, so no name or liner can fake
// a line or a field. Pure functions; the writing is log_file's.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// CP437 text (names, liners, messages) as UTF-8: bytes 0-31 and 127 become
// \xNN, a backslash \\, a double quote \".
std::string LogTextFromCp437(std::string_view cp437);

// A value LogTextFromCp437 wrote, back as CP437: escapes undone, UTF-8 read
// as the PC's characters ("?" for a character it lacks or a broken sequence).
std::string Cp437FromLogText(std::string_view escaped);

// Text in the system's own encoding (paths): valid UTF-8 is kept, every other
// byte and the same control bytes become \xNN, backslash and quote as above.
std::string LogTextFromNative(std::string_view native);

// ' key="value"': a field of a log line, the value already escaped.
std::string LogField(std::string_view key, std::string_view escapedValue);

// A line split back into its time and fields: ' key=value' or ' key="value"',
// values left escaped. Nothing when the line does not have that shape.
struct LogLineFields {
  std::string time;
  std::vector<std::pair<std::string, std::string>> fields;  // in the line's order
};
std::optional<LogLineFields> SplitLogLine(std::string_view line);

// The value of the first field named `key`, or empty.
std::string_view FieldValue(const LogLineFields& line, std::string_view key);

// "2026-12-23T23:45:12Z": the moment in UTC.
std::string UtcTimeText(std::time_t moment);
