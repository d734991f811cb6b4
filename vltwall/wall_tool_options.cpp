// vltwall's words on the shared grammar: options may stand anywhere before
// "--"; the first other word is the command, the rest belong to it.
#include "vltwall/wall_tool_options.h"

#include <algorithm>
#include <string_view>

#include "common/command_line.h"
#include "common/program_version.h"

namespace {

struct CommandRow {
  std::string_view name;
  WallCommand command;
};

constexpr CommandRow kCommands[] = {
    {"list", WallCommand::List},
    {"remove", WallCommand::Remove},
    {"history", WallCommand::History},
    {"html", WallCommand::Html},
    {"backup", WallCommand::Backup},
    {"restore", WallCommand::Restore},
};

// A slot number: decimal digits only, 1 to 20 (the wall's slots); what the
// configured count allows is checked against the wall itself.
bool ParseSlot(std::string_view word, std::size_t* slot) {
  if (word.empty() || word.size() > 2) return false;
  std::size_t n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  *slot = n;
  return n >= 1 && n <= 20;
}

std::string ApplyWords(WallToolOptions& options, const std::vector<std::string>& words) {
  if (words.empty()) return "no command given (list, remove, history, html, backup or restore)";
  const CommandRow* row = nullptr;
  for (const CommandRow& r : kCommands)
    if (r.name == words[0]) row = &r;
  if (row == nullptr) return "unknown command \"" + words[0] + "\"";
  options.command = row->command;
  std::vector<std::string> rest(words.begin() + 1, words.end());
  switch (row->command) {
    case WallCommand::Remove:
      if (rest.empty()) return "remove needs the numbers of the slots to take off";
      for (const std::string& word : rest) {
        std::size_t slot = 0;
        if (!ParseSlot(word, &slot)) return "\"" + word + "\" is no slot number (1 to 20)";
        if (std::find(options.slots.begin(), options.slots.end(), slot) == options.slots.end())
          options.slots.push_back(slot);
      }
      return "";
    case WallCommand::Backup:
    case WallCommand::Restore:
      if (rest.size() != 1) return words[0] + " takes one file name, the archive's";
      options.archiveFile = rest[0];
      return "";
    case WallCommand::Html:
      if (rest.size() > 1) return "html takes at most one file name";
      if (!rest.empty()) options.htmlFile = rest[0];
      return "";
    default:
      if (!rest.empty()) return words[0] + " takes no more words (\"" + rest[0] + "\")";
      return "";
  }
}

enum class OptionId { Help, Version, Plain, Data };

const OptionSpec kOptions[] = {
    {.name = "--help", .id = static_cast<int>(OptionId::Help), .shortName = "-h"},
    {.name = "--version", .id = static_cast<int>(OptionId::Version)},
    {.name = "--plain", .id = static_cast<int>(OptionId::Plain)},
    {.name = "--data", .kind = OptionKind::kText, .id = static_cast<int>(OptionId::Data)},
};

constexpr CommandLineGrammar kWallToolGrammar{
    .options = kOptions, .optionWords = OptionWords::kDashed, .doubleDashEndsOptions = true};

// The flags, in the order of OptionId.
constexpr bool WallToolOptions::*kFlags[] = {&WallToolOptions::help, &WallToolOptions::version,
                                             &WallToolOptions::plain};

// Sets the option's field; returns what is wrong with its value, if anything.
std::string ApplyWallToolOption(WallToolOptions& options, const GivenOption& given) {
  if (static_cast<OptionId>(given.option->id) != OptionId::Data) {
    options.*kFlags[given.option->id] = true;
    return "";
  }
  options.dataFolder = given.value;
  return options.dataFolder.empty() ? "--data needs a folder" : "";
}

std::string WallToolGrammarProblem(const CommandLineProblem& problem) {
  if (problem.fault == CommandLineFault::kMissingValue) return "--data needs a folder";
  return UnknownOptionRefusal(problem);
}

}  // namespace

WallToolCommandLine ParseWallToolCommandLine(const std::vector<std::string>& args) {
  CommandLine line = ParseCommandLine(kWallToolGrammar, args);
  WallToolCommandLine parsed;
  WallToolOptions& options = parsed.options;
  for (const GivenOption& given : line.given) {
    parsed.problem = ApplyWallToolOption(options, given);
    if (!parsed.problem.empty()) return parsed;
  }
  parsed.problem = WallToolGrammarProblem(line.problem);
  if (!parsed.problem.empty() || options.help || options.version) return parsed;
  parsed.problem = ApplyWords(options, line.words);
  return parsed;
}

std::string WallToolHelp() {
  return "usage: vltwall [--data DIR] [--plain] COMMAND\n"
         "Looks after the one-liner wall of the door veltrin.\n"
         "  vltwall list             every slot: number, author and liner as callers see\n"
         "                           them; slots past the configured count are marked\n"
         "                           hidden\n"
         "  vltwall remove N...      takes slots N... off the wall; the others keep their\n"
         "                           order and the newest stays at the bottom\n"
         "  vltwall history          every liner saved, oldest first, from LINEHIST.TXT\n"
         "  vltwall html [FILE]      the wall as a web page, to FILE or standard output\n"
         "  vltwall backup FILE      the wall, its history, screen, log and VLTLINER.CFG\n"
         "                           into the tar archive FILE, under the wall's lock\n"
         "  vltwall restore FILE     puts a backup's wall, history, screen and layout\n"
         "                           back, under the lock (the log stays as it is)\n"
         "Options:\n"
         "  --data DIR   the wall's data folder (default: the one VLTLINER.CFG in the\n"
         "               current folder names)\n"
         "  --plain      no colours, even on a terminal\n"
         "  --help       show this and exit\n"
         "  --version    show the version and exit\n"
         "Run it in the door's folder, which holds VLTLINER.CFG.\n";
}

std::string WallToolVersion() {
  return "vltwall " + std::string(kProgramVersion) + "\n";
}
