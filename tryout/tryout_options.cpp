// The try-out host's options on the shared grammar: "--option value" or
// "--option=value", the last of a repeated one counting.
#include "tryout/tryout_options.h"

#include "common/command_line.h"
#include "common/program_version.h"

namespace {

enum class OptionId { Port, Rate, Once, Help, Version, Text };

constexpr int Id(OptionId id) {
  return static_cast<int>(id);
}

// The options that take a word, and where it goes; a row's place here is
// its id past OptionId::Text.
constexpr std::string TryoutOptions::*kTextFields[] = {
    &TryoutOptions::listenAddress, &TryoutOptions::name, &TryoutOptions::handle,
    &TryoutOptions::board, &TryoutOptions::door, &TryoutOptions::charset,
};

constexpr int TextId(int field) {
  return Id(OptionId::Text) + field;
}

const OptionSpec kOptions[] = {
    {.name = "--port", .kind = OptionKind::kNumber, .id = Id(OptionId::Port), .most = 65535,
     .wants = "a number from 0 to 65535"},
    // The drop files hold a rate of 0 as a local call, and EXITINFO.BBS 16 bits.
    {.name = "--rate", .kind = OptionKind::kNumber, .id = Id(OptionId::Rate), .least = 1,
     .most = 65535, .wants = "a number from 1 to 65535"},
    {.name = "--once", .id = Id(OptionId::Once)},
    {.name = "--help", .id = Id(OptionId::Help), .shortName = "-h"},
    {.name = "--version", .id = Id(OptionId::Version)},
    {.name = "--listen", .kind = OptionKind::kText, .id = TextId(0)},
    {.name = "--name", .kind = OptionKind::kText, .id = TextId(1)},
    {.name = "--handle", .kind = OptionKind::kText, .id = TextId(2)},
    {.name = "--board", .kind = OptionKind::kText, .id = TextId(3)},
    {.name = "--door", .kind = OptionKind::kText, .id = TextId(4)},
    {.name = "--charset", .kind = OptionKind::kText, .id = TextId(5)},
};

// Options only: any other word is refused as an unknown option.
constexpr CommandLineGrammar kTryoutGrammar{.options = kOptions, .optionWords = OptionWords::kEvery};

void ApplyTryoutOption(TryoutOptions& options, const GivenOption& given) {
  int id = given.option->id;
  if (id >= Id(OptionId::Text)) options.*kTextFields[id - Id(OptionId::Text)] = given.value;
  else if (id == Id(OptionId::Port)) options.port = static_cast<uint16_t>(given.number);
  else if (id == Id(OptionId::Rate)) options.rate = static_cast<uint16_t>(given.number);
  else if (id == Id(OptionId::Once)) options.once = true;
  else if (id == Id(OptionId::Help)) options.help = true;
  else options.version = true;
}

std::string TryoutGrammarProblem(const CommandLineProblem& problem) {
  if (problem.fault == CommandLineFault::kMissingValue)
    return std::string(problem.option->name) + " needs a value";
  if (problem.fault == CommandLineFault::kBadNumber) return NumberRefusal(problem);
  return UnknownOptionRefusal(problem);
}

}  // namespace

OptionsParse ParseTryoutOptions(const std::vector<std::string>& args) {
  CommandLine line = ParseCommandLine(kTryoutGrammar, args);
  OptionsParse parse;
  TryoutOptions& options = parse.options;
  for (const GivenOption& given : line.given) ApplyTryoutOption(options, given);
  parse.problem = TryoutGrammarProblem(line.problem);
  if (!parse.problem.empty()) return parse;
  if (options.board.empty()) parse.problem = "--board needs a folder";
  if (options.charset != "auto" && options.charset != "cp437" && options.charset != "utf8")
    parse.problem = "--charset takes auto, cp437 or utf8, not \"" + options.charset + "\"";
  return parse;
}

std::string TryoutUsage() {
  return "usage: veltrin-tryout [--port N] [--listen ADDRESS] [--name NAME]\n"
         "                      [--handle HANDLE] [--board FOLDER] [--door PATH]\n"
         "                      [--charset auto|cp437|utf8] [--rate BPS] [--once]\n"
         "Takes telnet callers one at a time and runs the veltrin door for each,\n"
         "with this terminal as the door's console.\n"
         "  --port N          port to listen on (default 2323; 0 picks a free one)\n"
         "  --listen ADDRESS  numeric address to listen on (default 127.0.0.1, this\n"
         "                    machine only; anything else lets others call in)\n"
         "  --name NAME       the caller's real name (default \"Terry Tryout\")\n"
         "  --handle HANDLE   the caller's handle (default \"Tryout\")\n"
         "  --board FOLDER    the board folder, laid out when needed (default\n"
         "                    ./tryout-board)\n"
         "  --door PATH       the door to run (default: veltrin beside this program)\n"
         "  --charset SET     the caller's character set: auto (the default) asks the\n"
         "                    client's terminal type and gives UTF-8 to xterm, screen,\n"
         "                    tmux, linux and the like, CP437 to BBS terminals and to\n"
         "                    clients that do not say; cp437 or utf8 decide it\n"
         "  --rate BPS        the caller's line rate the drop files tell the door\n"
         "                    (default 38400); the door paces its animations to it,\n"
         "                    as for a client that emulates a modem's rate\n"
         "  --once            serve one caller, then exit\n"
         "  --help            show this and exit\n"
         "  --version         show the version and exit\n";
}

std::string TryoutVersion() {
  return "veltrin-tryout " + std::string(kProgramVersion) + "\n";
}
