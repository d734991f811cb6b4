// Finding the door and the demo screen from this program's own place. Only the
// copy in the build tree looks into the build and source trees, so an
// installed copy never picks up a build that may be gone or stale.
#include "tryout/install_paths.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "system/new_files.h"

namespace {

bool RunsFromBuildTree() {
  return ProgramFolder() == VELTRIN_TRYOUT_BUILD_FOLDER;
}

// The door runs in the board folder, so a path relative to where the sysop
// started the host would name nothing there: each is made absolute. A folder
// passes access() for X_OK, so only a regular file counts.
std::string FirstUsable(const std::vector<std::string>& candidates, int mode) {
  for (const std::string& path : candidates) {
    char resolved[PATH_MAX];
    struct stat st {};
    if (realpath(path.c_str(), resolved) == nullptr || stat(resolved, &st) != 0) continue;
    if (S_ISREG(st.st_mode) && access(resolved, mode) == 0) return resolved;
  }
  return "";
}

}  // namespace

std::string FindDoor(const std::string& explicitDoor) {
  if (!explicitDoor.empty()) return FirstUsable({explicitDoor}, X_OK);
  std::vector<std::string> candidates = {ProgramFolder() + "/veltrin"};
  if (RunsFromBuildTree()) candidates.push_back(VELTRIN_BUILT_DOOR);
  return FirstUsable(candidates, X_OK);
}

std::string FindDemoScreen() {
  std::vector<std::string> candidates = {ProgramFolder() + "/../share/veltrin/LINESCRN.ANS"};
  if (RunsFromBuildTree()) candidates.push_back(VELTRIN_SOURCE_SCREEN);
  return FirstUsable(candidates, R_OK);
}
