// The sysop's keyboard on Windows. A console is read as key records, which
// already carry the PC's scan codes: extended keys and Alt chords become 0
// and the scan code, characters their CP437 byte (or the ANSI code page's,
// for text taken as typed). Standard input from a pipe or a file is read by a
// reader thread and its bytes come as they are. Ctrl-C ends the program the
// moment it is read.
#include "system/sysop_keyboard.h"

#include <algorithm>
#include <array>

#include "system/input_arrival.h"
#include "system/keyboard_reports.h"
#include "system/program_exit.h"
#include "system/windows/console_keys.h"
#include "system/windows/console_modes.h"
#include "system/windows/handles.h"
#include "system/windows/stream_reader.h"
#include "system/windows/wait_handles.h"

namespace {

constexpr std::size_t kKeyBufferSize = 4096;

struct KeyboardSource {
  int fd = -1;
  StreamReader* reader = nullptr;  // null on a console
};

std::array<KeyboardSource, 2> gSources;

KeyboardSource* SourceOf(int fd) {
  for (KeyboardSource& s : gSources) {
    if (s.fd == fd) return &s;
  }
  return nullptr;
}

// Key records become PC bytes in `bytes`, up to what the keyboard may hold.
void ReadConsoleKeys(SysopKeyboard& keyboard, HANDLE console, std::string& bytes) {
  DWORD waiting = 0;
  while (HeldCount(keyboard.ready) + bytes.size() < kKeyBufferSize &&
         GetNumberOfConsoleInputEvents(console, &waiting) && waiting > 0) {
    std::array<INPUT_RECORD, 64> records;
    DWORD got = 0;
    if (!ReadConsoleInputW(console, records.data(), static_cast<DWORD>(records.size()), &got)) {
      keyboard.ended = true;
      return;
    }
    for (DWORD i = 0; i < got; ++i) {
      if (records[i].EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      std::string keyBytes = KeyBytes(key, keyboard.decoder.unicodeToCp437);
      for (WORD n = std::max<WORD>(key.wRepeatCount, 1); n > 0; --n) bytes += keyBytes;
    }
  }
}

std::string ReadPipedKeys(SysopKeyboard& keyboard, StreamReader* reader) {
  if (HeldCount(keyboard.ready) >= kKeyBufferSize) return {};
  bool ended = false;
  std::string bytes = TakeFromReader(reader, kKeyBufferSize - HeldCount(keyboard.ready), ended);
  if (ended) keyboard.ended = true;
  return bytes;
}

// Raw keys: no line editing, no echo, and Ctrl-C as a key, not a signal.
void MakeRaw(HANDLE console, DWORD mode) {
  RememberConsoleMode(console, mode);
  SetConsoleMode(console, ENABLE_EXTENDED_FLAGS | (mode & ENABLE_QUICK_EDIT_MODE));
}

}  // namespace

TypedArrival KeyboardReadArrived(SysopKeyboard& keyboard) {
  TypedArrival got;
  KeyboardSource* source = SourceOf(keyboard.fd);
  if (keyboard.isTerminal) {
    ReadConsoleKeys(keyboard, HandleOf(keyboard.fd), got.bytes);
  } else if (source != nullptr && source->reader != nullptr) {
    got.bytes = ReadPipedKeys(keyboard, source->reader);
  }
  return got;
}

HANDLE KeyboardWaitHandle(const SysopKeyboard& keyboard) {
  if (keyboard.isTerminal) return HandleOf(keyboard.fd);
  const KeyboardSource* source = SourceOf(keyboard.fd);
  return source != nullptr && source->reader != nullptr ? ReaderEvent(source->reader) : nullptr;
}

bool StartKeyboard(int fd, bool readable) {
  if (!readable) return false;
  HANDLE handle = HandleOf(fd);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    MakeRaw(handle, mode);
    return true;
  }
  KeyboardSource* source = SourceOf(fd);
  if (source == nullptr) source = SourceOf(-1);
  if (source == nullptr) source = &gSources.back();
  *source = KeyboardSource{fd, StartStreamReader(handle, false)};
  return false;
}
