// The door's key reading (TakeDoorKey, the step ReadDoorKey repeats until a
// key comes) over a real line (a socket pair, optionally telnet, optionally
// UTF-8) and a real keyboard (a pipe), fed any bytes on either side in pieces
// of any size, with keys taken between the pieces.
//
// A key waits a quarter second after an ESC (or within a UTF-8 character) for
// what may follow; the target only takes one when the bytes already waiting
// settle it, so the fuzzer never sleeps. Those waits have their own timed
// unit tests. Bytes that make a key the door drops give none, so the target
// does not call ReadDoorKey, which would then wait for the next key.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "door/console/door_key.h"
#include "door/console/input_pump.h"
#include "door/console/remote_keys.h"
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

KeyRig OpenRig(bool telnet, LineCharset charset) {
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
  rig.console.call.lineCharset = charset;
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

// Whether `decoder`, given the line's waiting bytes one at a time, settles
// its key before they run out: a key, a key dropped, or a 0 whose scan code
// would be taken only if it were there.
bool SettlesWithoutWait(RemoteKeyDecoder decoder, std::string_view bytes) {
  for (char c : bytes) {
    if (!RemoteKeyPending(decoder) || RemoteKeyAwaitsScanCode(decoder)) return true;
    if (RemoteKeyFeed(decoder, static_cast<uint8_t>(c))) return true;
  }
  return !RemoteKeyPending(decoder) || RemoteKeyAwaitsScanCode(decoder);
}

// Whether bytes the caller sent still sit in the socket, not yet read into
// the line's own buffer: a key they may settle is read without a wait.
bool LineHasUnreadBytes(const KeyRig& rig) {
  int unread = 0;
  return ioctl(rig.console.line.readFd, FIONREAD, &unread) == 0 && unread > 0;
}

// Whether TakeDoorKey would return now without sleeping: a byte waits, and
// what it starts (on the line, or a local ESC looking at the line) is settled
// by the line's bytes already there, read or still in the socket.
bool KeyReadyWithoutWait(KeyRig& rig) {
  DoorConsole& console = rig.console;
  if (RemoteKeyBegun(console.callerKeys)) {
    if (!console.callerKeys.ready.empty()) return true;
    LineByteWaiting(console.line);
    return SettlesWithoutWait(console.callerKeys, Unread(console.line.pending)) ||
           LineHasUnreadBytes(rig);
  }
  bool local = SysopKeyWaiting(console);
  bool remote = LineByteWaiting(console.line);
  if (!local && !remote) return false;
  std::string_view pending = Unread(console.line.pending);
  RemoteKeyDecoder decoder = NewRemoteKeyDecoder(console.call.lineCharset);
  if (local) {
    if (Unread(console.keyboard.ready)[0] != kEsc) return true;
    RemoteKeyFeed(decoder, kEsc);
    return SettlesWithoutWait(decoder, pending) || LineHasUnreadBytes(rig);
  }
  if (RemoteKeyFeed(decoder, static_cast<uint8_t>(pending[0]))) return true;
  return SettlesWithoutWait(decoder, pending.substr(1)) || LineHasUnreadBytes(rig);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  uint8_t mode = TakeByte(in);
  const LineCharset charsets[] = {LineCharset::kCp437, LineCharset::kUtf8, LineCharset::kAuto,
                                  LineCharset::kAuto};
  KeyRig rig = OpenRig(mode & 1, charsets[(mode >> 1) & 3]);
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
      TakeDoorKey(rig.console);  // each call takes at least one byte, or a key ready
      ++keysRead;
    }
  }
  Require(keysRead <= size, "never more takes than bytes");
  CloseRig(rig);
  return 0;
}
