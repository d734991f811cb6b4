// The editor's start-up and main loop. Nothing is drawn and no file touched
// until the terminal is known to hold the whole form.
#include "setup/setup_program.h"

#include <string>

#include "common/exit_codes.h"
#include "system/confinement.h"
#include "system/program_exit.h"
#include "system/standard_streams.h"
#include "system/sysop_message.h"
#include "system/terminal_traits.h"
#include "system/write_all.h"
#include "setup/config_file.h"
#include "setup/door_folder.h"
#include "setup/settings_listing.h"
#include "setup/setup_command_line.h"
#include "setup/edit_field.h"
#include "setup/field_table.h"
#include "setup/setup_screen.h"

namespace {

void AnswerCommandLine(const SetupCommandLine& commandLine) {
  switch (commandLine.request) {
    case SetupRequest::Edit:
      return;
    case SetupRequest::Init:
      InitDoorFolder(commandLine.folder);
    case SetupRequest::Print:
      PrintSettings(commandLine.folder);
    case SetupRequest::Help:
    case SetupRequest::Version:
      WriteStandardOutput(commandLine.request == SetupRequest::Help ? SetupHelp() : SetupVersion());
      EndProgram(kExitNormal);
    case SetupRequest::Refused:
      SysopLine("\xFE " + commandLine.problem);
      SysopLine(kSetupUsage);
      EndProgram(kExitBadCommandLine);
  }
}

void RequireWholeForm(TerminalSize size) {
  if (TerminalFitsForm(size)) return;
  // A failed start, told apart from the exit dialogue's code 1.
  FailWithDetail("\xFE VLTSETUP needs a screen of at least " + std::to_string(kMinTerminalCols) +
                     " x " + std::to_string(kMinTerminalRows) + " characters; this one has " +
                     std::to_string(size.cols) + " x " + std::to_string(size.rows),
                 "resize the terminal (or use a larger one) and start vltsetup again; "
                 "VLTLINER.CFG was not touched",
                 kExitSmallTerminal);
}

void DrawForm(TextScreen& screen) {
  std::string out = ScreenClear(screen);
  out += ScreenCopyIn(screen, SetupScreen);
  ScreenSend(screen, out);
}

[[noreturn]] void EditForever(SetupSession& session) {
  for (;;) {
    for (const SetupField& field : kSetupFields) {
      const ShortString old = GetConfigField(session.record, field.recordIndex);
      SetConfigField(session.record, field.recordIndex, EditField(session, old, field));
    }
    const ShortString path = GetConfigField(session.record, kDataPath);
    SetConfigField(session.record, kDataPath, WithClosingBackslash(path));
  }
}

}  // namespace

void RunSetup(const std::vector<std::string>& args) {
  HoldClosedStandardStreams();
  InstallSignalHandlers();
  AnswerCommandLine(ParseSetupCommandLine(args));
  const TerminalSize size = QueryTerminalSize(1);
  RequireWholeForm(size);

  SetupSession session;
  ReadOrCreateConfig(session.record);
  session.screen = OpenTextScreen(1, size);
  SetTerminalResetBytes(kScreenResetBytes);
  // The only text field is the data folder's path, a name the file system
  // holds in the terminal's own encoding.
  OpenSysopKeyboard(session.keyboard, 0, TypedText::kAsTyped);
  // Its record is read and its screens are open: from here on the editor
  // reaches only the door's folder, where VLTLINER.CFG is saved.
  ConfineProcess(ConfinementPlan{{"."}});
  DrawForm(session.screen);
  EditForever(session);
}
