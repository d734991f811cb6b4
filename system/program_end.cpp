// The end of the program, the same on every system: the caller's farewell
// where an early end has one, the log's last line, the terminal put back
// (its reset bytes, then what each system kept), then the exit code; and
// Ctrl-C's way there, once the body reports one came.
#include "system/program_exit.h"

#include <cstdlib>
#include <string>

#include "portable/log_text.h"
#include "portable/message_target.h"
#include "system/event_log.h"
#include "system/exit_reports.h"
#include "system/last_screen.h"

// The reset bytes go first, while the terminal still reads them as the
// program left it.
void RestoreTerminal() {
  const char* bytes = TakeTerminalResetBytes();
  if (bytes != nullptr) WriteLastWords(1, bytes);
  PutBackTerminals();
}

void EndProgram(int code) {
  SayCallerFarewell(code);
  LogEvent("end", LogField("exit", std::to_string(code)));
  RestoreTerminal();
  std::exit(code);
}

void ActOnInterrupt() {
  if (TakeInterrupt()) ExitOnCtrlC();
}

void ExitOnCtrlC() {
  WriteLastWords(SysopMessageFd(), "^C\r\n");  // plain ASCII: the same on any console
  EndProgram(255);
}
