// The Windows layer's single write loop. A socket is sent to (and waited on
// while its buffer is full); a console gets the UTF-8 it is given as UTF-16,
// so it shows every character whatever its code page; anything else (a file,
// a pipe, a serial port) is written as it is.
#include "system/write_all.h"

#include <cerrno>
#include <string>

#include "system/hangup_watch.h"
#include "system/program_exit.h"
#include "system/windows/console_modes.h"
#include "system/windows/handles.h"

namespace {

// A full send buffer is waited on in short steps, so that a Ctrl-C or a
// hang-up is seen while the caller's side is not reading.
constexpr long kSendWaitStepUs = 200000;

void WaitWritable(SOCKET s) {
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(s, &writable);
  timeval step{0, kSendWaitStepUs};
  select(0, nullptr, &writable, nullptr, &step);
}

int SendAll(const WriteTarget& target, std::string_view bytes) {
  auto s = static_cast<SOCKET>(static_cast<uintptr_t>(target.fd));
  while (!bytes.empty()) {
    int n = send(s, bytes.data(), static_cast<int>(bytes.size()), 0);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
      WaitWritable(s);
    } else {
      return EPIPE;
    }
    if (!WriteMayGoOn(target, !bytes.empty())) return EPIPE;
  }
  return 0;
}

int ConsoleWriteAll(HANDLE console, std::string_view utf8) {
  int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), wide);
  std::wstring_view left(text);
  while (!left.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(console, left.data(), static_cast<DWORD>(left.size()), &written, nullptr) ||
        written == 0) {
      return EIO;
    }
    left.remove_prefix(written);
  }
  return 0;
}

int FileWriteAll(const WriteTarget& target, HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      return ErrnoOf(GetLastError());
    }
    if (written == 0) return EIO;
    bytes.remove_prefix(written);
    if (!WriteMayGoOn(target, !bytes.empty())) return EPIPE;
  }
  return 0;
}

}  // namespace

// Windows has no non-blocking writes to a pipe or a console that a program
// can ask for afresh, so the handle is written as it is.
int NonBlockingWriter(int fd) {
  return fd;
}

int WriteAll(const WriteTarget& target, std::string_view bytes) {
  if (bytes.empty()) return 0;
  if (target.isSocket) return SendAll(target, bytes);
  HANDLE handle = HandleOf(target.fd);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return EBADF;
  if (PrepareConsoleOutput(handle)) return ConsoleWriteAll(handle, bytes);
  return FileWriteAll(target, handle, bytes);
}
