// Writing the page: the background read again from the data folder, the wall
// as just saved, the file replaced atomically so a web server never serves
// half a page.
#include "door/wall/wall_page_file.h"

#include <cstring>
#include <span>
#include <string>

#include "door/wall/door_state.h"
#include "platform/event_log.h"
#include "platform/log_text.h"
#include "platform/shared_files.h"
#include "platform/whole_file.h"
#include "store/data_folder.h"
#include "wallview/background_lines.h"
#include "wallview/wall_page.h"

namespace {

void LogPageFailure(const std::string& path, int err) {
  std::string text = "The web page " + path + " cannot be written: " + SharedFileErrorText(err);
  LogEvent("message", LogField("text", LogTextFromNative(text)));
}

}  // namespace

void WriteWallPageFile(const DoorState& state) {
  if (state.htmlFile.empty()) return;
  std::string backgroundPath;
  std::string background;
  int err = ResolveDataFile(state.config.dataPath, kBackgroundFileName, &backgroundPath);
  if (err == 0) err = ReadWholeFile(backgroundPath, kPageBackgroundLimit, &background);
  if (err != 0) {
    LogPageFailure(state.htmlFile, err);
    return;
  }
  std::string page = WallPageHtml(WallScreen(background, state.config, state.wall));
  err = ReplaceSharedFile(state.htmlFile,
                          std::span(reinterpret_cast<const uint8_t*>(page.data()), page.size()));
  if (err != 0) LogPageFailure(state.htmlFile, err);
}
