// The door's command line: options first, then the one parameter that names
// the caller's line or the host's drop file. Pure: nothing here opens or
// prints anything. To add an option, add a field to DoorOptions, a row to the
// option table in door_options.cpp and its case in ApplyDoorOption.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "door/console/call_info.h"
#include "door/console/console_use.h"
#include "door/console/visit_limits.h"

// Whether the caller's socket carries telnet; Auto decides by the line and
// the drop file (line_choice.h).
enum class TelnetSetting : uint8_t { Auto, On, Off };

// --connect HOST:PORT: the host listens there for the door to call it.
struct ConnectAddress {
  std::string host;  // a numeric address (IPv6 without its brackets) or "localhost"
  uint16_t port = 0;
};

struct DoorOptions {
  std::string parameter;  // PORT, DROPFILE or FOLDER; empty when none was given
  bool help = false;
  bool version = false;
  bool local = false;               // the sysop is at this terminal: a local call
  TelnetSetting telnet = TelnetSetting::Auto;
  std::optional<int> line;          // DOOR.SYS: the caller's descriptor, else standard streams
  int idleSeconds = kDefaultIdleSeconds;  // --idle: no key for so long ends the visit; 0: never
  int lockWaitSeconds = 5;  // --lock-wait: a save gives up on another node's lock after so long
  std::string logFile;   // --log FILE: the log's path; empty: VELTRIN.LOG in the data folder
  bool logOff = false;   // --log none
  std::string htmlFile;  // --html FILE: the wall as a web page after each save; empty: none
  LineCharset charset = LineCharset::kCp437;  // --charset: the caller's line
  ConsoleSetting console = ConsoleSetting::kAuto;  // --console: the sysop's keyboard and screen
  std::optional<ConnectAddress> connect;  // --connect: the caller's line is a connection made there
  // --check: the door's folder (or the current one, with a DROPFILE) checked
  // as a visit would start there, with no caller; the parameter is optional.
  bool check = false;
  bool noConfine = false;  // --no-confine: the door keeps every right during the visit
};

struct DoorCommandLine {
  DoorOptions options;
  std::string problem;  // empty when the command line was understood
};

// `args` are the words after the program's name. Words after the parameter
// are ignored, as they always were, unless one is an option of ours (then the
// sysop is told options come first).
DoorCommandLine ParseDoorCommandLine(const std::vector<std::string>& args);

// "HOST:PORT" as `--connect` takes it (an IPv6 address in brackets,
// "[::1]:7000"), or none when it is not one.
std::optional<ConnectAddress> ParseConnectAddress(std::string_view text);

// What --help prints: every form of the command line and every option.
std::string DoorHelp();

// What --version prints.
std::string DoorVersion();
