// Parsing the door's options: "--option value" or "--option=value", each
// option once or more (the last one counts), all before the parameter.
#include "door/console/door_options.h"

#include "common/program_version.h"

namespace {

constexpr int kMostLockWaitSeconds = 600;

enum class OptionId {
  Help, Version, Local, Telnet, Line, Idle, LockWait, Charset, Console, Connect, Log, Html, Check, NoConfine
};

struct OptionRow {
  std::string_view name;
  std::string_view valueName;  // empty: the option takes no value
  std::string_view help;
  OptionId id;
};

const OptionRow kOptions[] = {
    {"--help", "", "show this and exit", OptionId::Help},
    {"--version", "", "show the version and exit", OptionId::Version},
    {"--local", "", "the sysop is at this terminal: a local call, nothing on the\n"
     "                    line", OptionId::Local},
    {"--telnet", "on|off|auto",
     "whether the caller's socket carries telnet (auto: a TCP\n"
     "                    socket named by PORT, by DOOR32.SYS comm type 2 or by\n"
     "                    WWIV's DOOR32.SYS; never Synchronet's)",
     OptionId::Telnet},
    {"--line", "N", "with DOOR.SYS: the caller is on descriptor N (default:\n"
     "                    standard input and output)", OptionId::Line},
    {"--idle", "SECONDS", "end the visit after so long without a key, with a warning\n"
     "                    before (default 300; 0: never)", OptionId::Idle},
    {"--lock-wait", "SECONDS", "how long a save waits for another node's lock on the\n"
     "                    wall before it gives up (default 5; 1 to 600)", OptionId::LockWait},
    {"--charset", "cp437|utf8|auto", "the caller's character set (default cp437,\n"
     "                    whatever the locale); auto: CP437 out, and what\n"
     "                    the caller types read as UTF-8 where it is UTF-8",
     OptionId::Charset},
    {"--console", "on|off|auto",
     "whether standard input and output are the\n"
     "                    sysop's keyboard and screen (auto: input unless it is\n"
     "                    a terminal the door is in the background of; output\n"
     "                    when it is the door's terminal or a pipe, never\n"
     "                    /dev/null, a file or a socket)",
     OptionId::Console},
    {"--connect", "HOST:PORT",
     "connect to the host's TCP port and take that connection\n"
     "                    as the caller's line (the drop file still names the\n"
     "                    caller); HOST is a numeric address or localhost",
     OptionId::Connect},
    {"--log", "FILE|none", "log to FILE instead of VELTRIN.LOG in the data folder;\n"
     "                    none: no log", OptionId::Log},
    {"--html", "FILE", "write the wall as a web page to FILE after each saved liner",
     OptionId::Html},
    {"--no-confine", "", "keep every right once the caller is on (for a host that\n"
     "                    needs the door to start programs or reach other files)",
     OptionId::NoConfine},
    // The door folder's check: its parameter is the folder or a drop file.
    {"--check", "", "check the door's folder (FOLDER, else the current one) as a\n"
     "                    visit would start there, and a DROPFILE if given; one\n"
     "                    line per file, exit 0 only when a visit would start and\n"
     "                    save", OptionId::Check},
};

// An option whose value is one of a few words.
template <typename Setting>
struct SettingWord {
  std::string_view word;
  Setting setting;
};
const SettingWord<TelnetSetting> kTelnetWords[] = {
    {"on", TelnetSetting::On}, {"off", TelnetSetting::Off}, {"auto", TelnetSetting::Auto}};
const SettingWord<ConsoleSetting> kConsoleWords[] = {
    {"on", ConsoleSetting::kOn}, {"off", ConsoleSetting::kOff}, {"auto", ConsoleSetting::kAuto}};

// Sets `setting` from the word `value`; returns what is wrong with it, if
// anything, naming the option.
template <typename Setting, std::size_t N>
std::string ApplyWord(const SettingWord<Setting> (&words)[N], std::string_view option,
                      std::string_view value, Setting& setting) {
  for (const SettingWord<Setting>& w : words) {
    if (w.word != value) continue;
    setting = w.setting;
    return "";
  }
  return std::string(option) + " needs on, off or auto, not \"" + std::string(value) + "\"";
}

// A descriptor number or a count of seconds: decimal digits only, 0 up to
// 999,999,999.
bool ToCount(std::string_view text, int* count) {
  if (text.empty() || text.size() > 9) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *count = value;
  return true;
}

const OptionRow* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const OptionRow& row : kOptions)
    if (row.name == name) return &row;
  return nullptr;
}

// Sets the option's field; returns what is wrong with the value, if anything.
std::string ApplyDoorOption(DoorOptions& options, OptionId id, std::string_view value) {
  switch (id) {
    case OptionId::Local:
      options.local = true;
      return "";
    case OptionId::NoConfine:
      options.noConfine = true;
      return "";
    case OptionId::Telnet:
      return ApplyWord(kTelnetWords, "--telnet", value, options.telnet);
    case OptionId::Line: {
      int fd = 0;
      if (!ToCount(value, &fd)) {
        return "--line needs a descriptor number, not \"" + std::string(value) + "\"";
      }
      options.line = fd;
      return "";
    }
    case OptionId::Idle: {
      int seconds = 0;
      if (!ToCount(value, &seconds)) {
        return "--idle needs a number of seconds, not \"" + std::string(value) + "\"";
      }
      options.idleSeconds = seconds;
      return "";
    }
    case OptionId::LockWait: {
      int seconds = 0;
      if (!ToCount(value, &seconds) || seconds < 1 || seconds > kMostLockWaitSeconds) {
        return "--lock-wait needs a number of seconds from 1 to 600, not \"" +
               std::string(value) + "\"";
      }
      options.lockWaitSeconds = seconds;
      return "";
    }
    case OptionId::Help:
      options.help = true;
      return "";
    case OptionId::Version:
      options.version = true;
      return "";
    case OptionId::Charset:
      if (value == "cp437") options.charset = LineCharset::kCp437;
      else if (value == "utf8") options.charset = LineCharset::kUtf8;
      else if (value == "auto") options.charset = LineCharset::kAuto;
      else return "--charset takes cp437, utf8 or auto, not \"" + std::string(value) + "\"";
      return "";
    case OptionId::Console:
      return ApplyWord(kConsoleWords, "--console", value, options.console);
    case OptionId::Connect:
      options.connect = ParseConnectAddress(value);
      if (!options.connect) {
        return "--connect needs HOST:PORT (a port from 1 to 65535), not \"" + std::string(value) +
               "\"";
      }
      return "";
    case OptionId::Log:
      if (value.empty()) return "--log needs a file name, or none";
      options.logOff = value == "none";
      options.logFile = options.logOff ? std::string() : std::string(value);
      return "";
    case OptionId::Check:
      options.check = true;
      return "";
    case OptionId::Html:
      if (value.empty()) return "--html needs a file name";
      options.htmlFile = std::string(value);
      return "";
  }
  return "";
}

bool LooksLikeOption(std::string_view word) {
  return word == "-h" || (word.size() > 2 && word.substr(0, 2) == "--");
}

}  // namespace

DoorCommandLine ParseDoorCommandLine(const std::vector<std::string>& args) {
  DoorCommandLine parsed;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    std::string_view word = args[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (!LooksLikeOption(word)) break;
    std::string_view name = word.substr(0, word.find('='));
    const OptionRow* row = FindOption(name);
    if (row == nullptr) {
      parsed.problem = "unknown option \"" + std::string(word) + "\"";
      return parsed;
    }
    bool inlineValue = name.size() < word.size();
    std::string_view value;
    if (row->valueName.empty()) {
      if (inlineValue) {
        parsed.problem = std::string(name) + " takes no value";
        return parsed;
      }
    } else if (inlineValue) {
      value = word.substr(name.size() + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      parsed.problem = std::string(name) + " needs a value (" + std::string(row->valueName) + ")";
      return parsed;
    }
    parsed.problem = ApplyDoorOption(parsed.options, row->id, value);
    if (!parsed.problem.empty()) return parsed;
  }
  if (i < args.size()) parsed.options.parameter = args[i++];
  for (; i < args.size(); ++i) {
    std::string_view word = args[i];
    if (LooksLikeOption(word) && FindOption(word.substr(0, word.find('='))) != nullptr) {
      parsed.problem = "options go before the parameter, not after it (\"" + std::string(word) +
                       "\")";
      return parsed;
    }
  }
  return parsed;
}

std::optional<ConnectAddress> ParseConnectAddress(std::string_view text) {
  std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  int port = 0;
  if (!ToCount(text.substr(colon + 1), &port) || port < 1 || port > 65535) return std::nullopt;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return std::nullopt;  // an IPv6 address needs its brackets
  }
  if (host.empty()) return std::nullopt;
  return ConnectAddress{std::string(host), static_cast<uint16_t>(port)};
}

std::string DoorHelp() {
  std::string help =
      "usage: veltrin [OPTIONS] PORT|DROPFILE|FOLDER\n"
      "Shows the one-liner wall to the caller a BBS host hands over, and lets them\n"
      "add one.\n"
      "  veltrin [OPTIONS] DOOR32.SYS  the host's DOOR32.SYS (any folder, any letter\n"
      "                                case) names the line and the caller\n"
      "  veltrin [OPTIONS] DOOR.SYS    the host's DOOR.SYS names the caller, who is on\n"
      "                                standard input and output (or --line N)\n"
      "  veltrin [OPTIONS] FOLDER      the folder holding DOOR32.SYS or DOOR.SYS\n"
      "  veltrin [OPTIONS] PORT        the caller's line is descriptor PORT (0:\n"
      "                                standard input and output); the caller's name\n"
      "                                and handle come from EXITINFO.BBS and\n"
      "                                USERON.BBS in the folder $RA\n"
      "  veltrin --check [FOLDER|DROPFILE]  check a door folder before a caller does\n"
      "Options:\n";
  for (const OptionRow& row : kOptions) {
    std::string left = "  " + std::string(row.name);
    if (!row.valueName.empty()) left.append(" ").append(row.valueName);
    if (left.size() < 20) left.resize(20, ' ');
    else left += "  ";
    help += left + std::string(row.help) + "\n";
  }
  help += "The door runs in its own folder, which holds VLTLINER.CFG (made by vltsetup).\n";
  return help;
}

std::string DoorVersion() {
  return "veltrin " + std::string(kProgramVersion) + "\n";
}
