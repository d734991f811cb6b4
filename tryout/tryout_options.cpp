// Parsing the try-out host's options: "--option value" or "--option=value".
#include "tryout/tryout_options.h"

#include <charconv>
#include <string_view>

#include "common/program_version.h"

namespace {

// Decimal digits only, 0 to 65535: no sign, no spaces.
bool ToPort(std::string_view text, uint16_t* port) {
  const char* end = text.data() + text.size();
  uint16_t value = 0;
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return false;
  *port = value;
  return true;
}

// Options that take a value, and where it goes.
struct ValueOption {
  std::string_view name;
  std::string TryoutOptions::*field;
};
const ValueOption kValueOptions[] = {
    {"--listen", &TryoutOptions::listenAddress},
    {"--name", &TryoutOptions::name},
    {"--handle", &TryoutOptions::handle},
    {"--board", &TryoutOptions::board},
    {"--door", &TryoutOptions::door},
    {"--charset", &TryoutOptions::charset},
};

}  // namespace

OptionsParse ParseTryoutOptions(const std::vector<std::string>& args) {
  OptionsParse parse;
  TryoutOptions& options = parse.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg.substr(0, arg.find('='));
    bool inlineValue = name.size() < arg.size();
    if (arg == "--once" || arg == "--help" || arg == "-h" || arg == "--version") {
      (arg == "--once" ? options.once : arg == "--version" ? options.version : options.help) = true;
      continue;
    }
    std::string* target = nullptr;
    for (const ValueOption& option : kValueOptions)
      if (name == option.name) target = &(options.*option.field);
    std::string portText;
    std::string rateText;
    if (name == "--port") target = &portText;
    if (name == "--rate") target = &rateText;
    if (!target) {
      parse.problem = "unknown option \"" + std::string(arg) + "\"";
      return parse;
    }
    if (inlineValue) {
      *target = arg.substr(name.size() + 1);
    } else if (i + 1 < args.size()) {
      *target = args[++i];
    } else {
      parse.problem = std::string(name) + " needs a value";
      return parse;
    }
    if (target == &portText && !ToPort(portText, &options.port)) {
      parse.problem = "--port needs a number from 0 to 65535, not \"" + portText + "\"";
      return parse;
    }
    // The drop files hold a rate of 0 as a local call, and EXITINFO.BBS 16 bits.
    if (target == &rateText && (!ToPort(rateText, &options.rate) || options.rate == 0)) {
      parse.problem = "--rate needs a number from 1 to 65535, not \"" + rateText + "\"";
      return parse;
    }
  }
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
