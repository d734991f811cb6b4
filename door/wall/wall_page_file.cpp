// Writing the page after a save: the wall as saved, read again under its lock
// so a page never lacks a save another node made meanwhile.
#include "door/wall/wall_page_file.h"

#include "door/wall/door_state.h"
#include "system/event_log.h"
#include "portable/log_text.h"
#include "system/shared_files.h"
#include "wallview/page_file.h"

void WriteWallPageFile(const DoorState& state) {
  if (state.htmlFile.empty()) return;
  PageWrite written = WriteWallPage(state.config, state.wall, state.htmlFile);
  if (written.error == 0) return;
  std::string text = "The web page " + state.htmlFile + " cannot be written: " + written.path +
                     ": " + SharedFileErrorText(written.error);
  LogEvent("message", LogField("text", LogTextFromNative(text)));
}
