// The standard streams' kinds on Windows: a console has no background jobs,
// so one the program is attached to is its own; NUL is the null device.
#include "system/console_streams.h"

#include "system/windows/handles.h"

ConsoleStream DescribeConsoleStream(int fd) {
  HANDLE handle = HandleOf(fd);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) != 0) return ConsoleStream::kOwnTerminal;
  switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: return ConsoleStream::kPipe;
    case FILE_TYPE_CHAR: return ConsoleStream::kNull;  // NUL, the one other character device
    case FILE_TYPE_UNKNOWN: return ConsoleStream::kNull;  // no handle at all
    default: return ConsoleStream::kElsewhere;
  }
}

// No job control: a write to the console never stops the program.
void WriteToTerminalInBackground() {}
