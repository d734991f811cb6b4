// Building and splitting echomail text. The control-line rule in
// HarmlessLine looks past any »« pairs a line already starts with, so a line
// that began with such a pair comes back byte for byte too.
#include "ftn/echo_body.h"

#include <array>

namespace {

constexpr char kKludgeByte = '\x01';
constexpr std::string_view kAreaPrefix = "AREA:";
constexpr std::string_view kSeenByPrefix = "SEEN-BY: ";
constexpr std::string_view kOriginPrefix = " * Origin: ";
constexpr std::string_view kHarmlessPair = "\xAF\xAE";  // » then «
constexpr std::array<std::string_view, 4> kControlPrefixes = {"AREA:", "SEEN-BY:", "---",
                                                              " * ORIGIN:"};

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Upper(text[i]) != prefix[i]) return false;
  }
  return true;
}

std::string_view PastHarmlessPairs(std::string_view line) {
  while (line.starts_with(kHarmlessPair)) line.remove_prefix(kHarmlessPair.size());
  return line;
}

bool LooksLikeControlLine(std::string_view line) {
  for (std::string_view prefix : kControlPrefixes) {
    if (StartsWithIgnoringCase(line, prefix)) return true;
  }
  return false;
}

bool IsTearLine(std::string_view line) {
  return line == "---" || line.starts_with("--- ");
}

}  // namespace

std::string BuildEchoBody(const EchoBody& body) {
  std::string text;
  if (!body.area.empty()) text += std::string(kAreaPrefix) + body.area + "\r";
  for (const std::string& kludge : body.kludges) text += kKludgeByte + kludge + "\r";
  for (const std::string& line : body.lines) text += line + "\r";
  text += body.tearLine.empty() ? std::string("---\r") : "--- " + body.tearLine + "\r";
  if (!body.originLine.empty()) text += std::string(kOriginPrefix) + body.originLine + "\r";
  for (const std::string& seen : body.seenBy) text += std::string(kSeenByPrefix) + seen + "\r";
  return text;
}

EchoBody SplitEchoBody(std::string_view text) {
  std::vector<std::string> all;
  std::string line;
  for (char c : text) {
    if (c == '\r') {
      all.push_back(std::move(line));
      line.clear();
    } else if (c != '\n') {
      line += c;
    }
  }
  if (!line.empty()) all.push_back(std::move(line));

  EchoBody body;
  std::size_t originAt = all.size();
  for (std::size_t i = all.size(); i-- > 0;) {
    if (std::string_view(all[i]).starts_with(kOriginPrefix)) {
      originAt = i;
      break;
    }
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::string_view l = all[i];
    if (i == 0 && l.starts_with(kAreaPrefix)) body.area = std::string(l.substr(kAreaPrefix.size()));
    else if (l.starts_with(kKludgeByte)) body.kludges.emplace_back(l.substr(1));
    else if (l.starts_with(kSeenByPrefix)) body.seenBy.emplace_back(l.substr(kSeenByPrefix.size()));
    else if (i == originAt) body.originLine = std::string(l.substr(kOriginPrefix.size()));
    else if (i + 1 == originAt && IsTearLine(l)) body.tearLine = std::string(l.substr(l.size() > 3 ? 4 : 3));
    else if (i < originAt || originAt == all.size()) body.lines.emplace_back(l);
  }
  return body;
}

std::string HarmlessLine(std::string_view cp437) {
  std::string line;
  for (char c : cp437) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) line += c;
  }
  if (LooksLikeControlLine(PastHarmlessPairs(line))) line.insert(0, kHarmlessPair);
  return line;
}

std::string UndoHarmlessLine(std::string_view line) {
  if (line.starts_with(kHarmlessPair) &&
      LooksLikeControlLine(PastHarmlessPairs(line.substr(kHarmlessPair.size())))) {
    line.remove_prefix(kHarmlessPair.size());
  }
  return std::string(line);
}
