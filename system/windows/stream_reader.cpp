// The reader thread: one blocking read at a time into a bounded buffer, so a
// flooding caller is held back by the pipe or the port, not by memory. The
// buffer, the end flag and the event change together under one lock.
#include "system/windows/stream_reader.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the thread holds before it stops reading until the layer takes some.
constexpr std::size_t kReaderBufferSize = 4096;
// A serial read returns after this long with nothing. A port handle the host
// opened for plain (not overlapped) I/O does one request at a time, so a
// write from the door waits behind the reader's read: at most this long.
constexpr DWORD kSerialReadTimeoutMs = 50;

}  // namespace

struct StreamReader {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool serial = false;
  HANDLE event = nullptr;  // manual reset
  std::mutex lock;
  std::condition_variable roomFreed;
  std::string buffer;
  bool ended = false;
};

namespace {

void SetSerialTimeouts(HANDLE handle) {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  timeouts.ReadTotalTimeoutConstant = kSerialReadTimeoutMs;
  SetCommTimeouts(handle, &timeouts);
}

void Publish(StreamReader& r, std::string_view bytes, bool ended) {
  std::lock_guard<std::mutex> hold(r.lock);
  r.buffer.append(bytes);
  r.ended = r.ended || ended;
  if (!r.buffer.empty() || r.ended) SetEvent(r.event);
}

void ReadLoop(StreamReader* r) {
  char chunk[kReaderBufferSize];
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(r->lock);
      r->roomFreed.wait(hold, [r] { return r->buffer.size() < kReaderBufferSize; });
    }
    DWORD got = 0;
    BOOL ok = ReadFile(r->handle, chunk, sizeof chunk, &got, nullptr);
    if (ok && got == 0 && r->serial) continue;  // the read timed out: nothing yet
    bool ended = !ok || got == 0;
    Publish(*r, std::string_view(chunk, got), ended);
    if (ended) return;
  }
}

}  // namespace

StreamReader* StartStreamReader(HANDLE handle, bool serial) {
  // One reader a handle: the line on port 0 and the keyboard may both be
  // standard input, and two threads would split its bytes.
  static std::vector<StreamReader*> started;
  for (StreamReader* r : started) {
    std::lock_guard<std::mutex> hold(r->lock);
    if (r->handle == handle && !r->ended) return r;  // an ended one's handle may be a new one's
  }
  auto* r = new StreamReader;  // lives as long as the program: the thread may be in a read
  r->handle = handle;
  r->serial = serial;
  r->event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (serial) SetSerialTimeouts(handle);
  std::thread(ReadLoop, r).detach();
  started.push_back(r);
  return r;
}

HANDLE ReaderEvent(const StreamReader* reader) {
  return reader->event;
}

std::string TakeFromReader(StreamReader* reader, std::size_t room, bool& ended) {
  std::lock_guard<std::mutex> hold(reader->lock);
  std::string taken = reader->buffer.substr(0, room);
  reader->buffer.erase(0, taken.size());
  // The end is told by a take that finds nothing, so every byte before it is
  // read first, as a read of the stream itself would give them.
  ended = reader->ended && taken.empty();
  if (reader->buffer.empty() && !reader->ended) ResetEvent(reader->event);
  reader->roomFreed.notify_one();
  return taken;
}
