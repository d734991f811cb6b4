// ReadDoorKey over a real line (a socket pair, optionally telnet) and a real
// keyboard (a pipe), fed any bytes on either side in pieces of any size, with
// keys read between the pieces.
//
// ReadDoorKey waits a quarter second after an ESC for what may follow; the
// target only reads a key when that wait cannot happen (two line bytes wait
// after the ESC), so the fuzzer never sleeps. Those waits have their own
// timed unit tests.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "door/console/door_key.h"
#include "fuzz/fuzz_input.h"

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kCtrlC = 3;  // ends the program the moment the keyboard gives it

struct KeyRig {
  DoorConsole console;
  int caller = -1;  // the caller's end of the line
  int sysop = -1;   // write end of the keyboard
  int screen = -1;
};

KeyRig OpenRig(bool telnet) {
  int line[2];
  int keys[2];
  KeyRig rig;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line) != 0) std::abort();
  if (pipe2(keys, O_CLOEXEC) != 0) std::abort();
  rig.caller = line[1];
  rig.sysop = keys[1];
  rig.screen = open("/dev/null", O_WRONLY | O_CLOEXEC);
  OpenSysopConsole(rig.console.screen, rig.screen);
  OpenSysopKeyboard(rig.console.keyboard, keys[0], TypedText::kCp437);
  if (!OpenCallerLine(rig.console.line, line[0])) std::abort();
  rig.console.line.telnet = telnet;
  rig.console.call.port = static_cast<uint16_t>(line[0]);
  return rig;
}

void CloseRig(KeyRig& rig) {
  for (int fd :
       {rig.caller, rig.sysop, rig.screen, rig.console.line.readFd, rig.console.keyboard.fd})
    close(fd);
}

void Put(int fd, const std::string& bytes) {
  Require(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
          "piece written");
}

// Whether ReadDoorKey would return now without sleeping: a byte waits, and
// when it is an ESC, two more wait on the line to settle what it starts.
bool KeyReadyWithoutWait(KeyRig& rig) {
  DoorConsole& console = rig.console;
  bool local = LocalKeyWaiting(console);
  bool remote = RemoteByteWaiting(console);
  if (!local && !remote) return false;
  const std::string& pending = console.line.pending;
  if (local) return console.keyboard.ready[0] != kEsc || pending.size() >= 2;
  return pending[0] != kEsc || pending.size() >= 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  KeyRig rig = OpenRig(TakeByte(in) & 1);
  std::size_t keysRead = 0;
  while (InputLeft(in)) {
    uint8_t header = TakeByte(in);
    std::string piece = TakeBytes(in, header >> 1);
    bool toKeyboard = header & 1;
    if (toKeyboard) {
      for (char& c : piece)
        if (c == kCtrlC) c = 'c';
    }
    Put(toKeyboard ? rig.sysop : rig.caller, piece);
    while (KeyReadyWithoutWait(rig)) {
      ReadDoorKey(rig.console);
      ++keysRead;
    }
  }
  Require(keysRead <= size, "never more keys than bytes");
  CloseRig(rig);
  return 0;
}
