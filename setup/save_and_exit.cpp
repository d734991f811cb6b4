// The editor's only way out besides Ctrl-C. Saving replaces the file as a
// whole (see WriteConfig), so a crash or a full disk during the save leaves
// the previous configuration intact.
#include "setup/save_and_exit.h"

#include "system/dos_files.h"
#include "system/program_exit.h"
#include "setup/config_file.h"

std::string SaveQuestionBytes(TextScreen& screen) {
  std::string out = ScreenGoto(screen, 1, 1);
  out += ScreenClearToEol(screen);
  out += ScreenGoto(screen, 30, 1);
  out += ScreenSetForeground(screen, kQuestionColor);
  out += ScreenWriteText(screen, kSaveQuestion);
  return out;
}

bool IsSaveAnswer(uint8_t key) {
  return key == 'Y' || key == 'y';
}

std::string ClosingBytes(TextScreen& screen) {
  std::string out = ScreenResetColor(screen);
  out += ScreenClear(screen);
  out += ScreenWriteText(screen, kClosingLine);
  out += ScreenWriteText(screen, "\r\n");
  return out;
}

void SaveAndExit(SetupSession& session) {
  ScreenSend(session.screen, SaveQuestionBytes(session.screen));
  if (IsSaveAnswer(ReadSetupKey(session))) WriteConfig(session.record);
  ScreenSend(session.screen, ClosingBytes(session.screen));
  EndProgram(1);
}
