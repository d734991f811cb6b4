// Reading a telnet client's terminal type from the bytes it sent, and the
// table of names that get UTF-8.
#include "tryout/terminal_type.h"

#include <array>

namespace {

constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kWill = 0xFB;
constexpr unsigned char kWont = 0xFC;
constexpr unsigned char kSb = 0xFA;
constexpr unsigned char kSe = 0xF0;
constexpr unsigned char kTerminalType = 0x18;
constexpr unsigned char kIs = 0x00;
constexpr std::size_t kShownNameLength = 40;

// Names that start with one of these are terminals that show UTF-8.
constexpr std::array<std::string_view, 19> kUtf8Terminals = {
    "xterm", "screen", "tmux",    "linux",   "vt1",    "vt2",   "vt3",  "vt4",   "vt5",   "rxvt",
    "putty", "gnome",  "konsole", "wezterm", "mintty", "iterm", "foot", "kitty", "alacritty",
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

unsigned char At(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// The end of the subnegotiation starting at `i` (the IAC of IAC SB), just past
// its IAC SE, or npos when it is not complete yet. IAC IAC inside is one 255.
std::size_t SubnegotiationEnd(std::string_view bytes, std::size_t i, std::string& body) {
  for (std::size_t j = i + 2; j + 1 < bytes.size(); ++j) {
    if (At(bytes, j) != kIac) {
      body.push_back(bytes[j]);
      continue;
    }
    if (At(bytes, j + 1) == kSe) return j + 2;
    body.push_back(bytes[++j]);  // IAC IAC, or a stray command byte
  }
  return std::string_view::npos;
}

}  // namespace

TerminalTypeAnswer ReadTerminalTypeAnswer(std::string_view bytes) {
  TerminalTypeAnswer answer;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (At(bytes, i) != kIac) continue;
    unsigned char command = At(bytes, i + 1);
    if (command == kIac) {
      ++i;
    } else if ((command == kWill || command == kWont) && i + 2 < bytes.size()) {
      if (At(bytes, i + 2) == kTerminalType) (command == kWill ? answer.willTell : answer.refused) = true;
      i += 2;
    } else if (command == kSb) {
      std::string body;
      std::size_t end = SubnegotiationEnd(bytes, i, body);
      if (end == std::string_view::npos) break;
      if (!answer.name && body.size() >= 2 && At(body, 0) == kTerminalType && At(body, 1) == kIs)
        answer.name = body.substr(2);  // the first answer counts
      i = end - 1;
    }
  }
  return answer;
}

CallerCharset CharsetForTerminal(const std::optional<std::string>& name) {
  if (!name) return CallerCharset::kCp437;
  std::string lower = Lower(*name);
  for (std::string_view prefix : kUtf8Terminals) {
    if (lower.starts_with(prefix)) return CallerCharset::kUtf8;
  }
  return CallerCharset::kCp437;
}

std::string ShownTerminalName(std::string_view name) {
  std::string shown;
  for (char c : name) {
    if (shown.size() == kShownNameLength) break;
    if (c > ' ' && c < 127) shown.push_back(c);
  }
  return shown;
}
