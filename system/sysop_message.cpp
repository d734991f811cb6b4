// The sysop's messages: one line, one write, to wherever the console's own
// copy of the caller's screen will not mix them into the caller's stream.
#include "system/sysop_message.h"

#include <string>

#include "system/event_log.h"
#include "system/program_exit.h"
#include "portable/start_trial.h"
#include "system/sysop_screen_line.h"
#include "system/system_log.h"

void SysopLine(std::string_view cp437Text) {
  ShowSysopLine(cp437Text);  // with no target, the log still has it
  LogSysopMessage(cp437Text);
  if (SysopMessageTarget().toSystemLog && !cp437Text.empty()) SystemLogLine(cp437Text);
}

void SysopLineWithDetail(std::string_view cp437Message, std::string_view detail) {
  SysopLine(cp437Message);
  SysopLine("  " + std::string(detail));
}

void FailWithDetail(std::string_view cp437Message, std::string_view detail, int code) {
  if (StartTrialOpen()) throw StartFailure{std::string(cp437Message), std::string(detail), code};
  SysopLineWithDetail(cp437Message, detail);
  EndProgram(code);
}
