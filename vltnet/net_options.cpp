// vltnet's words on the shared grammar: options anywhere, one command,
// nothing after it.
#include "vltnet/net_options.h"

#include <string_view>

#include "common/command_line.h"
#include "common/program_version.h"

namespace {

struct CommandRow {
  std::string_view name;
  NetCommand command;
};

constexpr CommandRow kCommands[] = {
    {"export", NetCommand::Export},
    {"import", NetCommand::Import},
    {"status", NetCommand::Status},
};

enum class OptionId { Help, Version, Data };

const OptionSpec kOptions[] = {
    {.name = "--help", .id = static_cast<int>(OptionId::Help), .shortName = "-h"},
    {.name = "--version", .id = static_cast<int>(OptionId::Version)},
    {.name = "--data", .kind = OptionKind::kText, .id = static_cast<int>(OptionId::Data)},
};

// Any word that starts with '-' is an option, "-" and "--" too.
constexpr CommandLineGrammar kNetGrammar{.options = kOptions, .optionWords = OptionWords::kAnyDash};

std::string NetGrammarProblem(const CommandLineProblem& problem) {
  if (problem.fault == CommandLineFault::kMissingValue) return "--data needs a folder";
  return UnknownOptionRefusal(problem);
}

// The one command word; returns what is wrong with the words, if anything.
std::string ApplyCommand(NetOptions& options, const std::vector<std::string>& words) {
  if (words.empty()) return "no command given (export, import or status)";
  for (const CommandRow& row : kCommands) {
    if (row.name == words[0]) options.command = row.command;
  }
  if (options.command == NetCommand::None) return "unknown command \"" + words[0] + "\"";
  if (words.size() > 1) return words[0] + " takes no more words (\"" + words[1] + "\")";
  return "";
}

}  // namespace

NetCommandLine ParseNetCommandLine(const std::vector<std::string>& args) {
  CommandLine line = ParseCommandLine(kNetGrammar, args);
  NetCommandLine parsed;
  NetOptions& options = parsed.options;
  for (const GivenOption& given : line.given) {
    OptionId id = static_cast<OptionId>(given.option->id);
    options.help = options.help || id == OptionId::Help;
    options.version = options.version || id == OptionId::Version;
    if (id != OptionId::Data) continue;
    options.dataFolder = given.value;
    if (options.dataFolder.empty()) {
      parsed.problem = "--data needs a folder";
      return parsed;
    }
  }
  parsed.problem = NetGrammarProblem(line.problem);
  if (!parsed.problem.empty() || options.help || options.version) return parsed;
  parsed.problem = ApplyCommand(options, line.words);
  return parsed;
}

std::string NetToolHelp() {
  return "usage: vltnet [--data DIR] export|import|status\n"
         "Shares the one-liner wall of the door veltrin with other boards over an FTN\n"
         "echo, through the board's own mailer and tosser.\n"
         "  vltnet export   the liners saved here since the last export, and the\n"
         "                  withdrawals of those taken off, as one packet in the\n"
         "                  tosser's inbound; then runs the toss command\n"
         "  vltnet import   the other boards' liners from the echo's JAM base onto the\n"
         "                  wall, newest of all boards shown\n"
         "  vltnet status   this board's address and echo, the last export and import,\n"
         "                  what is waiting, the last error\n"
         "Options:\n"
         "  --data DIR   the wall's data folder (default: the one VLTLINER.CFG in the\n"
         "               current folder names); it holds VLTNET.INI\n"
         "  --help       show this and exit\n"
         "  --version    show the version and exit\n";
}

std::string NetToolVersion() {
  return "vltnet " + std::string(kProgramVersion) + "\n";
}
