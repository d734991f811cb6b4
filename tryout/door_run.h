// Running the door for one caller, as a socket host does: the caller's socket
// inherited as descriptor 3, DOOR32.SYS as the one parameter, the sysop's
// terminal (the host's own standard streams) as the console.
#pragma once

#include <string>

inline constexpr int kDoorLineFd = 3;

struct DoorRun {
  int exitCode = -1;       // 128 + the signal when the door was killed
  bool stopAsked = false;  // Ctrl-C, SIGTERM or SIGHUP reached the host meanwhile
  std::string problem;     // set when the door could not be started
};

struct DoorCall {
  std::string door;         // the veltrin program
  std::string boardFolder;  // absolute: the door's current folder
  int socket = -1;          // the caller; closed here once the door has its copy
  int signalFd = -1;        // from OpenHostSignals
  std::string charset = "cp437";  // the door's --charset for this caller
};

// Starts the door in the board folder and waits for it to end. A stop signal
// meanwhile is passed on to the door as a hang-up (SIGHUP), which ends it at
// once without saving (a second one kills it); the host then stops too.
DoorRun RunDoorForCaller(const DoorCall& call);
