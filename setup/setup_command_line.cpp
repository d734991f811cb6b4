// Reading vltsetup's command line: its flags on the shared grammar, and what
// they ask for together.
#include "setup/setup_command_line.h"

#include "common/command_line.h"
#include "common/program_version.h"

namespace {

SetupCommandLine Refusal(std::string problem) {
  SetupCommandLine refused;
  refused.request = SetupRequest::Refused;
  refused.problem = std::move(problem);
  return refused;
}

constexpr int Id(SetupRequest request) {
  return static_cast<int>(request);
}

const OptionSpec kOptions[] = {
    {.name = "--help", .id = Id(SetupRequest::Help), .shortName = "-h"},
    {.name = "--version", .id = Id(SetupRequest::Version)},
    {.name = "--init", .id = Id(SetupRequest::Init)},
    {.name = "--print", .id = Id(SetupRequest::Print)},
};

// Flags anywhere among the words; "-" is a word.
constexpr CommandLineGrammar kSetupGrammar{.options = kOptions, .optionWords = OptionWords::kDashed};

}  // namespace

// --help wins over --version, and either over --init or --print, whatever
// the order; a FOLDER word goes only with --init or --print.
SetupCommandLine ParseSetupCommandLine(const std::vector<std::string>& args) {
  CommandLine line = ParseCommandLine(kSetupGrammar, args);
  bool help = false, version = false;
  SetupRequest task = SetupRequest::Edit;
  for (const GivenOption& given : line.given) {
    SetupRequest asked = static_cast<SetupRequest>(given.option->id);
    help = help || asked == SetupRequest::Help;
    version = version || asked == SetupRequest::Version;
    if (asked != SetupRequest::Init && asked != SetupRequest::Print) continue;
    if (task != SetupRequest::Edit && task != asked) {
      return Refusal("--init and --print do not go together");
    }
    task = asked;
  }
  if (line.problem.fault != CommandLineFault::kNone) return Refusal(UnknownOptionRefusal(line.problem));
  const std::vector<std::string>& words = line.words;
  if (task == SetupRequest::Edit && !words.empty()) {
    return Refusal("vltsetup takes no parameter without --init or --print (\"" + words[0] + "\")");
  }
  if (words.size() > 1) return Refusal("one FOLDER only (\"" + words[1] + "\")");
  SetupCommandLine parsed;
  parsed.request = help ? SetupRequest::Help : version ? SetupRequest::Version : task;
  if (!words.empty()) parsed.folder = words[0];
  return parsed;
}

std::string SetupHelp() {
  return "usage: vltsetup [--init [FOLDER] | --print [FOLDER] | --help | --version]\n"
         "Edits VLTLINER.CFG in the current folder, the layout and settings of the veltrin\n"
         "door, on a full-screen form (80 x 24 or larger); creates it with the defaults\n"
         "when it is missing.\n"
         "  --init [FOLDER]   lay out a door folder (default: the current one): the folder\n"
         "                    itself, VLTLINER.CFG with the defaults and the folder as its\n"
         "                    data folder, the package's LINESCRN.ANS; files already\n"
         "                    there are kept. Then shows each host's command line\n"
         "  --print [FOLDER]  list every setting of FOLDER's VLTLINER.CFG with its\n"
         "                    meaning, without opening the form\n"
         "  --help            show this and exit\n"
         "  --version         show the version and exit\n";
}

std::string SetupVersion() {
  return std::string("vltsetup ").append(kProgramVersion).append("\n");
}
