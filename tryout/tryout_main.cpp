// veltrin-tryout: a one-node telnet host on the sysop's own machine, to see the
// door working before wiring it into a board. It takes one caller at a time
// (others wait in the listening queue), writes the drop files a socket host
// writes, and runs veltrin with the caller's socket as its line and this
// terminal as its console.
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "tryout/board_folder.h"
#include "tryout/console_terminal.h"
#include "tryout/door_run.h"
#include "tryout/host_signals.h"
#include "tryout/install_paths.h"
#include "tryout/telnet_listener.h"
#include "tryout/terminal_type.h"
#include "tryout/tryout_options.h"

namespace {

constexpr int kExitCannotStart = 1;
constexpr int kExitBadCommandLine = 2;

void Write(int fd, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t n = write(fd, rest.data(), rest.size());
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

void Say(const std::string& line) {
  Write(STDOUT_FILENO, "veltrin-tryout: " + line + "\n");
}

[[noreturn]] void Fail(const std::string& line) {
  Write(STDERR_FILENO, "veltrin-tryout: " + line + "\n");
  _exit(kExitCannotStart);
}

struct Host {
  TryoutOptions options;
  std::string door;
  std::string board;  // absolute
  Listener listener;
  int signalFd = -1;
};

TryoutOptions OptionsOrExit(int argc, char** argv) {
  OptionsParse parse = ParseTryoutOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parse.problem.empty() && (parse.options.help || parse.options.version)) {
    Write(STDOUT_FILENO, parse.options.help ? TryoutUsage() : TryoutVersion());
    _exit(0);
  }
  if (!parse.problem.empty()) {
    Write(STDERR_FILENO, "veltrin-tryout: " + parse.problem + "\n" + TryoutUsage());
    _exit(kExitBadCommandLine);
  }
  return parse.options;
}

void PrepareHost(Host& host) {
  host.door = FindDoor(host.options.door);
  if (host.door.empty()) Fail("cannot find the veltrin door; name it with --door PATH");
  std::string problem = PrepareBoard(host.options.board, FindDemoScreen());
  if (!problem.empty()) Fail(problem);
  host.board = AbsoluteFolder(host.options.board);
  if (host.board.empty()) Fail("cannot find the board folder " + host.options.board);
  host.signalFd = OpenHostSignals();
  if (host.signalFd < 0) Fail("cannot set up signal handling");
  host.listener = ListenForCallers(host.options.listenAddress, host.options.port);
  if (host.listener.fd < 0) Fail(host.listener.problem);
}

void Announce(const Host& host) {
  const Listener& l = host.listener;
  bool loopback = IsLoopbackAddress(l.address);
  Say("listening on " + l.address + " port " + std::to_string(l.port) +
      (loopback ? " (this machine only)" : ""));
  if (!loopback) Say("anyone who can reach this machine on that port can call in");
  Say("board folder " + host.board + ", door " + host.door);
  Say("call in with: telnet " + CallInAddress(l.address) + " " + std::to_string(l.port) +
      "   (Ctrl-C here stops)");
}

TryoutCaller CallerFor(const TryoutOptions& options) {
  TryoutCaller caller;
  caller.name = options.name;
  caller.handle = options.handle;
  caller.commHandle = kDoorLineFd;
  caller.baud = options.rate;
  return caller;
}

constexpr int kClientAnswerWaitMs = 1000;
constexpr int kWallColumns = 80;
constexpr int kWallRows = 25;

// The door's --charset for this caller: the sysop's choice, or what the
// client's terminal type calls for, told on the console.
std::string CharsetForCaller(const Host& host, const std::optional<std::string>& terminal) {
  if (host.options.charset != "auto") return host.options.charset;
  bool utf8 = CharsetForTerminal(terminal) == CallerCharset::kUtf8;
  std::string said = terminal ? "the caller's terminal is \"" + ShownTerminalName(*terminal) + "\""
                              : std::string("the caller's terminal did not say what it is");
  Say(said + (utf8 ? ": sending UTF-8" : ": sending CP437"));
  return utf8 ? "utf8" : "cp437";
}

// The wall is drawn for 80 x 25; a smaller window cuts it, which the sysop
// should know when the caller says the wall looks wrong.
void TellWindowSize(const WindowSize& window) {
  std::string size = std::to_string(window.columns) + " x " + std::to_string(window.rows);
  bool fits = window.columns >= kWallColumns && window.rows >= kWallRows;
  Say("the caller's window is " + size + (fits ? "" : ", smaller than the wall's 80 x 25"));
}

// One call; false when the host should stop afterwards.
bool ServeCall(Host& host, const Caller& caller) {
  Say("call from " + caller.from + "; the door takes this terminal until it ends");
  std::string problem = WriteCallFiles(host.board, CallerFor(host.options));
  if (!problem.empty()) Fail(problem);
  if (!SendNegotiation(caller.fd)) {
    close(caller.fd);
    Say("the caller hung up before the door started");
    return true;
  }
  ClientAnswers answers = HearClient(caller.fd, host.options.charset == "auto", kClientAnswerWaitMs);
  std::string charset = CharsetForCaller(host, answers.terminal);
  if (answers.window) TellWindowSize(*answers.window);
  DoorRun run =
      RunDoorForCaller(DoorCall{host.door, host.board, caller.fd, host.signalFd, charset});
  RestoreConsoleTerminal();
  if (!run.problem.empty()) Fail(run.problem);
  Say("the call ended; the door's exit code was " + std::to_string(run.exitCode) +
      (run.exitCode == 255 ? " (Ctrl-C at the console)" : ""));
  // Ctrl-C at the console during a call is the sysop asking to stop.
  return !run.stopAsked && run.exitCode != 255;
}

void ServeCallers(Host& host) {
  for (;;) {
    Caller caller = WaitForCaller(host.listener, host.signalFd);
    if (caller.stop) return;
    if (!caller.problem.empty()) Fail(caller.problem);
    if (!ServeCall(host, caller) || host.options.once) return;
    Say("waiting for the next caller");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Host host;
  host.options = OptionsOrExit(argc, argv);
  RememberConsoleTerminal();
  PrepareHost(host);
  Announce(host);
  ServeCallers(host);
  close(host.listener.fd);
  RestoreConsoleTerminal();
  Say("stopped");
  return 0;
}
