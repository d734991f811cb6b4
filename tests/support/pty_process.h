// Runs a built program under a pseudo-terminal, as a sysop at a terminal
// would: the test types keys into the master side and reads everything the
// program draws. Timeouts only keep a broken program from hanging a test.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PtyLaunch {
  std::string program;
  std::vector<std::string> args;  // after the program name
  std::string workFolder;
  std::vector<std::pair<std::string, std::string>> env;  // the whole environment
  int cols = 80;
  int rows = 25;
  std::optional<uid_t> runAs;  // switch to this user (and its group) before exec
};

struct PtyProcess {
  pid_t pid = -1;
  int master = -1;
  std::string output;  // every byte the program wrote so far
  int exitCode = -1;   // once it ended; 128 + signal when killed
};

PtyProcess StartInPty(const PtyLaunch& launch);

void TypeKeys(PtyProcess& process, std::string_view keys);

// Reads what arrived, waiting up to timeoutMs for the first byte.
void ReadOutput(PtyProcess& process, int timeoutMs);

// Reads until `needle` appears in the output after `from` bytes, or the time
// runs out.
bool WaitForOutput(PtyProcess& process, std::string_view needle, int timeoutMs,
                   std::size_t from = 0);

// Reads until the program exits and returns its exit code; kills it after
// timeoutMs and returns -1.
int WaitForExit(PtyProcess& process, int timeoutMs);

// Kills the program if it still runs, reaps it and closes the master.
void StopPty(PtyProcess& process);
