// The editor's key wait. A closed keyboard or a hung-up terminal would leave
// the form waiting for ever, so either ends the editor with nothing saved.
#include "setup/setup_session.h"

#include "system/input_wait.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"

namespace {

[[noreturn]] void EndWithoutKeyboard(SetupSession& session) {
  std::string bytes = ScreenResetColor(session.screen);
  bytes += ScreenClear(session.screen);
  ScreenSend(session.screen, bytes);
  SysopLine("\xFE No more keys from the keyboard, nothing saved");
  EndProgram(1);
}

}  // namespace

uint8_t ReadSetupKey(SetupSession& session) {
  while (!KeyboardByteWaiting(session.keyboard)) {
    if (session.keyboard.ended || HangupSignalled()) EndWithoutKeyboard(session);
    WaitForInput(nullptr, &session.keyboard, KeyboardDeadlineMs(session.keyboard));
  }
  return KeyboardReadByte(session.keyboard);
}
