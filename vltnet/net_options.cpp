// Parsing vltnet's words: options before the command, one command, nothing
// after it.
#include "vltnet/net_options.h"

#include <string_view>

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

}  // namespace

NetCommandLine ParseNetCommandLine(const std::vector<std::string>& args) {
  NetCommandLine parsed;
  NetOptions& options = parsed.options;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view word = args[i];
    if (word.empty() || word[0] != '-') {
      words.push_back(args[i]);
    } else if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else if (word == "--data" || word.starts_with("--data=")) {
      if (word == "--data" && i + 1 < args.size()) options.dataFolder = args[++i];
      else if (word != "--data") options.dataFolder = std::string(word.substr(7));
      if (options.dataFolder.empty()) {
        parsed.problem = "--data needs a folder";
        return parsed;
      }
    } else {
      parsed.problem = "unknown option \"" + std::string(word) + "\"";
      return parsed;
    }
  }
  if (options.help || options.version) return parsed;
  if (words.empty()) {
    parsed.problem = "no command given (export, import or status)";
    return parsed;
  }
  for (const CommandRow& row : kCommands) {
    if (row.name == words[0]) options.command = row.command;
  }
  if (options.command == NetCommand::None) parsed.problem = "unknown command \"" + words[0] + "\"";
  else if (words.size() > 1) parsed.problem = words[0] + " takes no more words (\"" + words[1] + "\")";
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
