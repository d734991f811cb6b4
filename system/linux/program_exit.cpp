// Leaving the program: the terminal put back as it was found, then exit.
// Also the signal flags, which the handlers set, and the wake-up pipe they
// write a byte to, so that a sleep that has not begun yet when a signal comes
// still wakes at once: the pipe is one more descriptor in the sleep's poll.
#include "system/program_exit.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "system/exit_reports.h"
#include "system/linux/exit_internals.h"
#include "system/restore_table.h"

namespace {

RestoreTable<int, termios> gTerminals;

volatile sig_atomic_t gHangup = 0;
volatile sig_atomic_t gInterrupt = 0;
volatile sig_atomic_t gWake = 0;  // a signal no sleep has taken notice of yet
bool gInterruptsHeld = false;       // a save's temporary file exists: Ctrl-C waits
int gWakeRead = -1;   // the wake-up pipe: the handlers write, the sleeps poll
int gWakeWrite = -1;  // both ends non-blocking, closed on exec

void RaiseWake() {
  gWake = 1;
  if (gWakeWrite < 0) return;
  int saved = errno;
  char byte = 1;
  ssize_t ignored = write(gWakeWrite, &byte, 1);  // a full pipe already wakes
  (void)ignored;
  errno = saved;
}

void OnHangup(int) {
  gHangup = 1;
  RaiseWake();
}

void OnInterrupt(int) {
  gInterrupt = 1;
  RaiseWake();
}

void OpenWakePipe() {
  if (gWakeRead >= 0) return;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;  // sleeps then wake on EINTR alone
  gWakeRead = ends[0];
  gWakeWrite = ends[1];
}

void DrainWakePipe() {
  if (gWakeRead < 0) return;
  char bytes[64];
  while (read(gWakeRead, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes)) {
  }
}

// Signals whose default action ends the program and that the door does not
// otherwise handle: the terminal is put back, then the signal takes its
// course (SA_RESETHAND restored the default action, so the raise ends it).
// Faults (SIGSEGV and the like) are left to the sanitizers and debuggers.
constexpr int kFatalSignals[] = {SIGQUIT, SIGABRT,   SIGUSR1, SIGUSR2, SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL, SIGPWR};

void OnFatal(int signal) {
  RestoreTerminal();
  raise(signal);
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked call must return so the flag is seen
  sigaction(signal, &action, nullptr);
}

// A plain write loop of its own: the layer's WriteAll acts on Ctrl-C, which
// is what brings the program here. The console's descriptor does not block;
// when it is full for the moment, the last words wait for room up to a
// second, so a console that is read late still gets them and one nobody
// reads holds the exit no longer than that.
void WriteWhole(int fd, const char* at, std::size_t left) {
  constexpr int kLastWordsWaitMs = 1000;
  while (left > 0) {
    ssize_t n = write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      if (poll(&room, 1, kLastWordsWaitMs) > 0) continue;
      return;
    }
    if (n <= 0) return;  // the screen is gone; nothing more to put there
    at += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace

bool KeepTerminalSettings(int fd, termios* settings) {
  if (tcgetattr(fd, settings) != 0) return false;
  RememberToRestore(gTerminals, fd, *settings);
  return true;
}

void PutBackTerminals() {
  // TCSANOW, as output was translated when written, and a drain could wait
  // for ever on a serial line whose flow control stalled when the caller went.
  while (const auto* t = NextToRestore(gTerminals)) tcsetattr(t->terminal, TCSANOW, &t->settings);
}

void InstallSignalHandlers() {
  OpenWakePipe();
  Install(SIGHUP, OnHangup);
  Install(SIGTERM, OnHangup);
  Install(SIGINT, OnInterrupt);
  signal(SIGPIPE, SIG_IGN);
  // A file-size limit makes the write that passes it fail with EFBIG, which
  // the save reports, instead of killing the program mid-save.
  signal(SIGXFSZ, SIG_IGN);
  for (int fatal : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = OnFatal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(fatal, &action, nullptr);
  }
}

bool HangupSignalled() {
  return gHangup != 0;
}

void HoldInterrupts(bool held) {
  gInterruptsHeld = held;
}

bool TakeInterrupt() {
  if (gInterrupt == 0 || gInterruptsHeld) return false;
  gInterrupt = 0;  // the "^C" line's own write may be interrupted too
  return true;
}

void WriteLastWords(int fd, std::string_view bytes) {
  WriteWhole(fd, bytes.data(), bytes.size());
}

int SignalWakeFd() {
  return gWakeRead;
}

bool TakeSignalWake(bool pipeReady) {
  if (gWake == 0 && !pipeReady) return false;
  // The flag goes first: a signal that lands while the pipe drains sets it
  // again, so it is never lost, at worst taken twice.
  bool woke = gWake != 0;
  gWake = 0;
  DrainWakePipe();
  return woke || pipeReady;
}
