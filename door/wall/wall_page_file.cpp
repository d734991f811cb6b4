// Writing the page after a save: the wall as saved, read again under its lock
// so a page never lacks a save another node made meanwhile.
#include "door/wall/wall_page_file.h"

#include "system/event_log.h"
#include "portable/log_text.h"
#include "system/shared_files.h"
#include "wallview/page_file.h"

void WriteWallPageFile(const LinerConfig& config, const LinerWall& wall, const std::string& htmlFile) {
  if (htmlFile.empty()) return;
  PageWrite written = WriteWallPage(config, wall, htmlFile);
  if (written.error == 0) return;
  std::string text = "The web page " + htmlFile + " cannot be written: " + written.path +
                     ": " + SharedFileErrorText(written.error);
  LogEvent("message", LogField("text", LogTextFromNative(text)));
}
