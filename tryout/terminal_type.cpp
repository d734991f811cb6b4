// Reading a telnet client's terminal type from the bytes it sent, and the
// table of names that get UTF-8.
#include "tryout/terminal_type.h"

#include <array>

#include "tryout/telnet_replies.h"

namespace {

constexpr unsigned char kTerminalType = 0x18;
constexpr char kIs = 0x00;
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

}  // namespace

TerminalTypeAnswer ReadTerminalTypeAnswer(std::string_view bytes) {
  TerminalTypeAnswer answer;
  for (const TelnetReply& reply : ReadTelnetReplies(bytes)) {
    if (reply.option != kTerminalType) continue;
    if (reply.command == kTelnetWill) answer.willTell = true;
    if (reply.command == kTelnetWont) answer.refused = true;
    bool is = reply.command == kTelnetSb && !reply.body.empty() && reply.body[0] == kIs;
    if (is && !answer.name) answer.name = reply.body.substr(1);  // the first answer counts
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
