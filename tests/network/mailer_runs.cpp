// Starting and ending the mailer and the tosser. The listening binkd gets
// SIGKILL from the kernel when the test process ends in any way
// (PR_SET_PDEATHSIG), so no test leaves a mailer behind on the machine.
#include "tests/network/mailer_runs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/board_files.h"

namespace {

constexpr int kRunTimeoutMs = 15000;  // a safety net; a run takes a fraction of a second

std::string LogOf(const MailBoard& board) { return board.setting.root + "/log/binkd.log"; }

}  // namespace

std::string MissingMailPrograms() {
  for (const char* program : {kBinkd, kCrashmail}) {
    if (access(program, X_OK) != 0) {
      return std::string(program) +
             " is not installed; scripts/deps.sh --test installs Debian's binkd and crashmail";
    }
  }
  return "";
}

void StartMailer(ListeningMailer& mailer, const MailBoard& board) {
  std::string log = LogOf(board);
  std::size_t logBefore = FileExists(log) ? ReadFileBytes(log).size() : 0;
  std::string conf = board.binkdConf;
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(126);
    setpgid(0, 0);  // its session children go with it
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execl(kBinkd, kBinkd, "-s", "-q", conf.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);  // as the child does, whichever runs first
  mailer.pid = pid;
  // binkd logs its listening socket once it is bound; a port taken in the
  // meantime ends it instead.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (FileExists(log) && ReadFileBytes(log).find("listen on", logBefore) != std::string::npos) {
      return;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      mailer.pid = -1;
      throw std::runtime_error("binkd ended at start: " + ReadFileBytes(log).substr(logBefore));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  StopMailer(mailer);
  throw std::runtime_error("binkd did not listen within 10 s");
}

void StopMailer(ListeningMailer& mailer) {
  if (mailer.pid < 0) return;
  kill(-mailer.pid, SIGTERM);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int status = 0;
  while (waitpid(mailer.pid, &status, WNOHANG) != mailer.pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-mailer.pid, SIGKILL);
      waitpid(mailer.pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  mailer.pid = -1;
}

ListeningMailer::~ListeningMailer() { StopMailer(*this); }

namespace {

// The README's command line for `program`, started from its installed path.
ProgramRun RunReadmeCommand(const MailBoard& board, std::string_view program, const char* path) {
  std::vector<std::string> command = board.readmeCommand(program);
  if (command.empty()) {
    return {-1, "", "the README gives no " + std::string(program) + " command line"};
  }
  command.erase(command.begin());
  return RunProgramToEnd(path, command, board.setting.root, kRunTimeoutMs);
}

}  // namespace

ProgramRun PollLink(const MailBoard& board) { return RunReadmeCommand(board, "binkd", kBinkd); }

ProgramRun TossInbound(const MailBoard& board) {
  return RunReadmeCommand(board, "crashmail", kCrashmail);
}
