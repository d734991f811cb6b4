// Writing the web page under the wall's lock (see page_file.h).
#include "wallview/page_file.h"

#include <span>

#include "system/shared_files.h"
#include "system/whole_file.h"
#include "store/data_folder.h"
#include "store/wall_file.h"
#include "wallview/background_lines.h"
#include "wallview/wall_page.h"

namespace {

PageWrite PageOfHeldWall(const LinerConfig& config, const LinerWall& wall,
                         const std::string& htmlPath) {
  std::string backgroundPath;
  std::string background;
  int err = ResolveDataFile(config.dataPath, kBackgroundFileName, &backgroundPath);
  if (err != 0) return PageWrite{err, DataFilePath(config.dataPath, kBackgroundFileName), true};
  err = ReadWholeFile(backgroundPath, kPageBackgroundLimit, &background);
  if (err != 0) return PageWrite{err, backgroundPath, true};
  std::string page = WallPageHtml(WallScreen(background, config, wall));
  RemoveStaleTemporaries(htmlPath);
  err = ReplaceSharedFile(htmlPath,
                          std::span(reinterpret_cast<const uint8_t*>(page.data()), page.size()));
  return PageWrite{err, err != 0 ? htmlPath : std::string()};
}

}  // namespace

PageWrite WriteWallPage(const LinerConfig& config, const LinerWall& fallback,
                        const std::string& htmlPath) {
  WallHold hold;
  LinerWall wall;
  int err = HoldWallForReading(config.dataPath, fallback, hold, &wall);
  if (err != 0) return PageWrite{err, DataFilePath(config.dataPath, kWallFileName)};
  PageWrite written = PageOfHeldWall(config, wall, htmlPath);
  ReleaseWallHold(hold);
  return written;
}
