// Asking the caller's telnet client what terminal it is (the TERMINAL-TYPE
// option), and the character set that name calls for. Pure: the bytes to send
// and the reading of what came back; the socket is telnet_listener's.
//   BYTES              NAME                        EFFECT
//   FF FD 18           IAC DO TERMINAL-TYPE        may the client tell its type?
//   FF FB 18 / FF FC 18  IAC WILL / WONT TERMINAL-TYPE  it may, or it will not
//   FF FA 18 01 FF F0  IAC SB TERMINAL-TYPE SEND IAC SE  tell it now
//   FF FA 18 00 name FF F0  IAC SB TERMINAL-TYPE IS name IAC SE  its answer
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kAskTerminalType = "\xFF\xFD\x18";
inline constexpr std::string_view kSendTerminalType = "\xFF\xFA\x18\x01\xFF\xF0";

enum class CallerCharset { kCp437, kUtf8 };

struct TerminalTypeAnswer {
  bool willTell = false;            // WILL TERMINAL-TYPE seen
  bool refused = false;             // WONT TERMINAL-TYPE seen
  std::optional<std::string> name;  // the IS subnegotiation, once complete
};

// Reads what the client has sent so far (telnet commands and any keys).
TerminalTypeAnswer ReadTerminalTypeAnswer(std::string_view fromClient);

// UTF-8 for the terminals of today's desktops and consoles (xterm and its
// kin, screen, tmux, the Linux console, vt100-like names); CP437 for the BBS
// terminals (ansi, ansi-bbs, syncterm, pcansi, cterm), for any name not
// known and for no answer. Letter case does not matter.
CallerCharset CharsetForTerminal(const std::optional<std::string>& name);

// The name as the console may show it: printable ASCII only, at most 40
// characters, so a client cannot send escape sequences to the sysop's terminal.
std::string ShownTerminalName(std::string_view name);
