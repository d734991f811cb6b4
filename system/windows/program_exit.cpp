// Leaving the program on Windows: console modes put back as they were found,
// then exit. Ctrl-C and Ctrl-Break become the interrupt, a closing console
// window, a log-off or a shut-down the hang-up; the control handler only sets
// the flags and wakes the sleeping layer, which acts on them.
#include "system/program_exit.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "system/exit_reports.h"
#include "system/restore_table.h"
#include "system/windows/console_modes.h"
#include "system/windows/wait_handles.h"
#include "system/windows/wake.h"
#include "system/write_all.h"

namespace {

RestoreTable<HANDLE, DWORD> gModes;

std::atomic<bool> gHangup{false};
std::atomic<bool> gInterrupt{false};

BOOL WINAPI OnControl(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    gInterrupt = true;
    SetEvent(WakeEvent());
    return TRUE;
  }
  // Close, log-off, shut-down: the caller is as good as gone. Windows ends the
  // process when this handler returns, so it waits here while the program's
  // own thread notices the hang-up and ends the call.
  gHangup = true;
  SetEvent(WakeEvent());
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace

// A line feed only moves down, as on a terminal without output processing:
// the programs send CR LF themselves. A console too old to know that flag
// gets the escape sequences all the same.
bool PrepareConsoleOutput(HANDLE handle) {
  static std::array<HANDLE, 4> prepared{};
  for (HANDLE done : prepared) {
    if (done == handle) return true;
  }
  DWORD mode = 0;
  if (!GetConsoleMode(handle, &mode)) return false;
  for (HANDLE& slot : prepared) {
    if (slot == nullptr) {
      slot = handle;
      break;
    }
  }
  constexpr DWORD kSequences = ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  constexpr DWORD kWanted = kSequences | DISABLE_NEWLINE_AUTO_RETURN;
  if ((mode & kWanted) != kWanted) {
    RememberConsoleMode(handle, mode);
    if (!SetConsoleMode(handle, mode | kWanted)) SetConsoleMode(handle, mode | kSequences);
  }
  return true;
}

void RememberConsoleMode(HANDLE console, DWORD mode) {
  RememberToRestore(gModes, console, mode);
}

// The caller's socket goes back to blocking, as the host handed it over.
void PutBackTerminals() {
  ReleaseLineSockets();
  while (const auto* m = NextToRestore(gModes)) SetConsoleMode(m->terminal, m->settings);
}

void InstallSignalHandlers() {
  WakeEvent();  // made before the handler can need it
  SetConsoleCtrlHandler(OnControl, TRUE);
}

bool HangupSignalled() {
  return gHangup;
}

bool TakeInterrupt() {
  return gInterrupt.exchange(false);
}

void WriteLastWords(int fd, std::string_view bytes) {
  WriteAll(WriteTarget{fd, false, false}, bytes);
}
