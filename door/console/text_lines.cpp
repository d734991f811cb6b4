// Lines and numbers of the text drop files.
#include "door/console/text_lines.h"

#include <charconv>

#include "portable/ascii_case.h"

// Walks the text by cutting each line off its front. The results are views into `text`, so its
// bytes must outlive them. "a\r\n\r\nb\n" gives "a", "" and "b": blank lines keep their place in
// the count, and a final line end adds no extra line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// `value` is written only on Ok, so a caller's default survives a failed read.
NumberRead ReadInt(std::string_view text, int* value) {
  text = TrimSpaces(text);
  int read = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, read);
  // Tested before the range, so "99999999999x" is NotANumber while "99999999999" is OutOfRange.
  if (text.empty() || stop != end) return NumberRead::NotANumber;
  if (error == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  if (error != std::errc()) return NumberRead::NotANumber;
  *value = read;
  return NumberRead::Ok;
}

std::optional<int> LineAsInt(const std::vector<std::string_view>& lines, std::size_t number) {
  int value = 0;
  // Zero is ruled out first because `number - 1` would wrap around.
  if (number == 0 || number > lines.size()) return std::nullopt;
  if (ReadInt(lines[number - 1], &value) != NumberRead::Ok) return std::nullopt;
  return value;
}

bool NamesFile(std::string_view path, std::string_view name) {
  std::size_t slash = path.find_last_of("/\\");
  // A path ending in a separator leaves an empty last part.
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return SameIgnoringAsciiCase(last, name);
}
