// The door's options on the shared grammar: "--option value" or
// "--option=value", each option once or more (the last one counts), all
// before the parameter; and the help that lists them.
#include "door/console/door_options.h"

#include "common/command_line.h"
#include "common/program_version.h"

namespace {

enum class OptionId {
  Help, Version, Local, Telnet, Line, Idle, LockWait, Charset, Console, Connect, Log, Html, Check, NoConfine
};

constexpr int Id(OptionId id) {
  return static_cast<int>(id);
}

constexpr long kMostCount = 999'999'999;  // a descriptor or a count of seconds

const OptionSpec kOptions[] = {
    {.name = "--help", .id = Id(OptionId::Help), .shortName = "-h", .help = "show this and exit"},
    {.name = "--version", .id = Id(OptionId::Version), .help = "show the version and exit"},
    {.name = "--local", .id = Id(OptionId::Local),
     .help = "the sysop is at this terminal: a local call, nothing on the\n"
             "                    line"},
    {.name = "--telnet", .kind = OptionKind::kText, .id = Id(OptionId::Telnet),
     .valueName = "on|off|auto",
     .help = "whether the caller's socket carries telnet (auto: a TCP\n"
             "                    socket named by PORT, by DOOR32.SYS comm type 2 or by\n"
             "                    WWIV's DOOR32.SYS; never Synchronet's)"},
    {.name = "--line", .kind = OptionKind::kNumber, .id = Id(OptionId::Line), .most = kMostCount,
     .valueName = "N", .wants = "a descriptor number",
     .help = "with DOOR.SYS: the caller is on descriptor N (default:\n"
             "                    standard input and output)"},
    {.name = "--idle", .kind = OptionKind::kNumber, .id = Id(OptionId::Idle), .most = kMostCount,
     .valueName = "SECONDS", .wants = "a number of seconds",
     .help = "end the visit after so long without a key, with a warning\n"
             "                    before (default 300; 0: never)"},
    {.name = "--lock-wait", .kind = OptionKind::kNumber, .id = Id(OptionId::LockWait), .least = 1,
     .most = 600, .valueName = "SECONDS", .wants = "a number of seconds from 1 to 600",
     .help = "how long a save waits for another node's lock on the\n"
             "                    wall before it gives up (default 5; 1 to 600)"},
    {.name = "--charset", .kind = OptionKind::kText, .id = Id(OptionId::Charset),
     .valueName = "cp437|utf8|auto",
     .help = "the caller's character set (default cp437,\n"
             "                    whatever the locale); auto: CP437 out, and what\n"
             "                    the caller types read as UTF-8 where it is UTF-8"},
    {.name = "--console", .kind = OptionKind::kText, .id = Id(OptionId::Console),
     .valueName = "on|off|auto",
     .help = "whether standard input and output are the\n"
             "                    sysop's keyboard and screen (auto: input unless it is\n"
             "                    a terminal the door is in the background of; output\n"
             "                    when it is the door's terminal or a pipe, never\n"
             "                    /dev/null, a file or a socket)"},
    {.name = "--connect", .kind = OptionKind::kText, .id = Id(OptionId::Connect),
     .valueName = "HOST:PORT",
     .help = "connect to the host's TCP port and take that connection\n"
             "                    as the caller's line (the drop file still names the\n"
             "                    caller); HOST is a numeric address or localhost"},
    {.name = "--log", .kind = OptionKind::kText, .id = Id(OptionId::Log), .valueName = "FILE|none",
     .help = "log to FILE instead of VELTRIN.LOG in the data folder;\n"
             "                    none: no log"},
    {.name = "--html", .kind = OptionKind::kText, .id = Id(OptionId::Html), .valueName = "FILE",
     .help = "write the wall as a web page to FILE after each saved liner"},
    {.name = "--no-confine", .id = Id(OptionId::NoConfine),
     .help = "keep every right once the caller is on (for a host that\n"
             "                    needs the door to start programs or reach other files)"},
    // The door folder's check: its parameter is the folder or a drop file.
    {.name = "--check", .id = Id(OptionId::Check),
     .help = "check the door's folder (FOLDER, else the current one) as a\n"
             "                    visit would start there, and a DROPFILE if given; one\n"
             "                    line per file, exit 0 only when a visit would start and\n"
             "                    save"},
};

// Options up to the one parameter ("--" before it when it looks like an
// option); the words after it are ignored, as they always were.
constexpr CommandLineGrammar kDoorGrammar{
    .options = kOptions, .optionWords = OptionWords::kLongOnly, .doubleDashEndsOptions = true,
    .wordEndsOptions = true};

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

// Sets the option's field; returns what is wrong with the value, if anything.
std::string ApplyDoorOption(DoorOptions& options, const GivenOption& given) {
  const std::string& value = given.value;
  switch (static_cast<OptionId>(given.option->id)) {
    case OptionId::Local:
      options.local = true;
      return "";
    case OptionId::NoConfine:
      options.noConfine = true;
      return "";
    case OptionId::Telnet:
      return ApplyWord(kTelnetWords, "--telnet", value, options.telnet);
    case OptionId::Line:
      options.line = static_cast<int>(given.number);
      return "";
    case OptionId::Idle:
      options.idleSeconds = static_cast<int>(given.number);
      return "";
    case OptionId::LockWait:
      options.lockWaitSeconds = static_cast<int>(given.number);
      return "";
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
      else return "--charset takes cp437, utf8 or auto, not \"" + value + "\"";
      return "";
    case OptionId::Console:
      return ApplyWord(kConsoleWords, "--console", value, options.console);
    case OptionId::Connect:
      options.connect = ParseConnectAddress(value);
      if (!options.connect) {
        return "--connect needs HOST:PORT (a port from 1 to 65535), not \"" + value + "\"";
      }
      return "";
    case OptionId::Log:
      if (value.empty()) return "--log needs a file name, or none";
      options.logOff = value == "none";
      options.logFile = options.logOff ? std::string() : value;
      return "";
    case OptionId::Check:
      options.check = true;
      return "";
    case OptionId::Html:
      if (value.empty()) return "--html needs a file name";
      options.htmlFile = value;
      return "";
  }
  return "";
}

// What the sysop is told about a word the grammar could not take.
std::string DoorGrammarProblem(const CommandLineProblem& problem) {
  switch (problem.fault) {
    case CommandLineFault::kNone:
      return "";
    case CommandLineFault::kUnknownOption:
      return UnknownOptionRefusal(problem);
    case CommandLineFault::kValueOnFlag:
      return std::string(problem.option->name) + " takes no value";
    case CommandLineFault::kMissingValue:
      return std::string(problem.option->name) + " needs a value (" +
             std::string(problem.option->valueName) + ")";
    case CommandLineFault::kBadNumber:
      return NumberRefusal(problem);
    case CommandLineFault::kOptionAfterWords:
      return "options go before the parameter, not after it (\"" + problem.word + "\")";
  }
  return "";
}

}  // namespace

DoorCommandLine ParseDoorCommandLine(const std::vector<std::string>& args) {
  CommandLine line = ParseCommandLine(kDoorGrammar, args);
  DoorCommandLine parsed;
  for (const GivenOption& given : line.given) {
    parsed.problem = ApplyDoorOption(parsed.options, given);
    if (!parsed.problem.empty()) return parsed;
  }
  if (!line.words.empty()) parsed.options.parameter = line.words.front();
  parsed.problem = DoorGrammarProblem(line.problem);
  return parsed;
}

std::optional<ConnectAddress> ParseConnectAddress(std::string_view text) {
  std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  std::optional<long> port = ReadDecimal(text.substr(colon + 1), 1, 65535);
  if (!port) return std::nullopt;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return std::nullopt;  // an IPv6 address needs its brackets
  }
  if (host.empty()) return std::nullopt;
  return ConnectAddress{std::string(host), static_cast<uint16_t>(*port)};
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
  for (const OptionSpec& row : kOptions) {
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
