// Runs the built door as a BBS host would: the caller's line is one end of a
// socket pair (or a loopback TCP connection) passed as descriptor 3 with
// "veltrin 3", and the sysop's console and keyboard are pipes. The test plays
// both the caller (the other end of the line) and the sysop.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TestLine { UnixSocket, Tcp, None };

// The door's standard output: the console pipe the test reads, a Unix socket
// the test reads the same way (a service's log), /dev/null, or the file
// "console.out" in the work folder.
enum class TestOutput { Pipe, Socket, DevNull, File };

struct DoorLaunch {
  std::string program;                    // the built veltrin (or any program)
  std::vector<std::string> args = {"3"};  // after the program name
  std::string workFolder;
  std::vector<std::pair<std::string, std::string>> env;  // besides PATH
  TestLine line = TestLine::UnixSocket;
  int lineFd = 3;  // the descriptor number the door finds the line on
  // Above 0: the caller's end of the line gets send and receive buffers this
  // small (a slow caller, whose own end holds little of what the door sent).
  int callerBufferBytes = 0;
  bool keyboard = true;            // stdin is a pipe the test writes; false: /dev/null
  TestOutput output = TestOutput::Pipe;
  bool callerGone = false;         // the caller's end is closed before the door starts
  std::vector<int> closedStreams;  // standard streams (0-2) the host leaves closed
  // Descriptors the host opens read and write on files (paths relative to
  // workFolder), as a shell's `N<>FILE` would.
  std::vector<std::pair<int, std::string>> openFiles;
  // When the test runs as root: the user and group (no others) the door runs
  // as, 0 for root itself; and the umask it starts with, -1 for the test's own.
  uid_t user = 0;
  gid_t group = 0;
  std::vector<gid_t> groups;  // with `user`: its supplementary groups
  int umask = -1;
};

struct DoorProcess {
  pid_t pid = -1;
  int line = -1;         // the caller's end of the line
  int keyboard = -1;     // write end of the door's standard input
  int console = -1;      // read end of the door's standard output
  int errors = -1;       // read end of the door's standard error
  std::string lineSeen;  // every byte the caller received so far
  std::string consoleSeen;
  std::string errorsSeen;
  int exitCode = -1;  // once it ended; 128 + signal when killed
};

DoorProcess LaunchDoor(const DoorLaunch& launch);

void SendToLine(DoorProcess& door, std::string_view bytes);
void SendToKeyboard(DoorProcess& door, std::string_view bytes);
void CloseKeyboard(DoorProcess& door);
// The caller hangs up: the line's far end is closed.
void HangUpLine(DoorProcess& door);

// Reads whatever the door wrote on every channel, waiting up to timeoutMs for
// the first byte.
void Pump(DoorProcess& door, int timeoutMs);

// Pumps until `needle` appears in what the caller (or the console) has seen
// after `from` bytes, or the time runs out.
bool WaitForLine(DoorProcess& door, std::string_view needle, int timeoutMs, std::size_t from = 0);
bool WaitForConsole(DoorProcess& door, std::string_view needle, int timeoutMs,
                    std::size_t from = 0);

// Pumps until the door exits and returns its exit code; kills it after
// timeoutMs and returns -1.
int WaitForExit(DoorProcess& door, int timeoutMs);
// The same, and once `shown` reaches the caller the caller presses `key`: a
// last screen that stays up until a key (the keys typed ahead do not count)
// ends at once instead of after its seconds.
int WaitForExitAnswering(DoorProcess& door, std::string_view shown, std::string_view key,
                         int timeoutMs);

// Ends the door if it is still running and closes every descriptor.
void Dispose(DoorProcess& door);

// One field of a running process's /proc status: "NoNewPrivs" gives "1" for
// "NoNewPrivs:\t1"; empty when there is no such field.
std::string ProcessStatusField(pid_t pid, const std::string& field);

// CPU time (user + system) the door has used so far, in milliseconds.
long CpuMilliseconds(const DoorProcess& door);

// A program run to its end with no line and no keyboard, as a sysop runs a
// tool from a shell: its exit code (-1 when killed after timeoutMs) and what
// it wrote on standard output and standard error.
struct ProgramRun {
  int code = -1;
  std::string out;
  std::string err;
};
ProgramRun RunProgramToEnd(const std::string& program, std::vector<std::string> args,
                           const std::string& workFolder, int timeoutMs);
