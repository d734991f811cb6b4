// Starting the door and waiting for it. "RA" names the board's drop files; the
// child gets back the signal handling the host had before it blocked its own.
#include "tryout/door_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tryout/board_folder.h"
#include "tryout/host_signals.h"

namespace {

// Only async-signal-safe calls between fork and exec; every string was built
// before the fork.
[[noreturn]] void BecomeDoor(const DoorCall& call, const std::string& door32) {
  GiveBackSignals();
  if (dup2(call.socket, kDoorLineFd) < 0) _exit(127);
  if (chdir(call.boardFolder.c_str()) != 0) _exit(127);
  char* argv[] = {const_cast<char*>(call.door.c_str()), const_cast<char*>("--charset"),
                  const_cast<char*>(call.charset.c_str()), const_cast<char*>(door32.c_str()),
                  nullptr};
  execv(call.door.c_str(), argv);
  _exit(127);
}

// dup2 onto 3 needs a socket above 3: one at 3 would keep its close-on-exec
// flag, one below would be a standard stream. Moves it above.
int AboveDoorLine(int socket) {
  if (socket > kDoorLineFd) return socket;
  int moved = fcntl(socket, F_DUPFD_CLOEXEC, kDoorLineFd + 1);
  close(socket);
  return moved;
}

int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Sleeps on the signal descriptor until the door has ended.
void WaitForDoor(pid_t pid, int signalFd, DoorRun& run) {
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      run.exitCode = ExitCodeOf(status);
      return;
    }
    if (done < 0 && errno != EINTR) {
      run.problem = std::string("lost the door: ") + strerror(errno);
      return;
    }
    pollfd wake{signalFd, POLLIN, 0};
    if (poll(&wake, 1, -1) < 0 && errno != EINTR) {
      run.problem = std::string("cannot wait for the door: ") + strerror(errno);
      return;
    }
    if (TakeHostSignal(signalFd) == HostSignal::Stop) {
      // A second stop means the door did not end on the first one.
      kill(pid, run.stopAsked ? SIGKILL : SIGHUP);
      run.stopAsked = true;
    }
  }
}

}  // namespace

DoorRun RunDoorForCaller(const DoorCall& given) {
  DoorRun run;
  DoorCall call = given;
  // Named from the board folder the door runs in: the door reads a backslash
  // in a path as a separator, so a board whose own path has one would hide them.
  std::string door32 = "DOOR32.SYS";
  setenv("RA", "ra", 1);
  call.socket = AboveDoorLine(call.socket);
  if (call.socket < 0) {
    run.problem = std::string("cannot hand the caller over: ") + strerror(errno);
    return run;
  }
  pid_t pid = fork();
  if (pid == 0) BecomeDoor(call, door32);
  int forkError = errno;
  close(call.socket);
  if (pid < 0) {
    run.problem = std::string("cannot start the door: ") + strerror(forkError);
    return run;
  }
  WaitForDoor(pid, call.signalFd, run);
  if (run.exitCode == 127) run.problem = "could not run " + call.door;
  return run;
}
