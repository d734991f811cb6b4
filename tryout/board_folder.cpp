// Laying out the try-out board. Files are written whole and checked, so a full
// disk or a read-only folder is told to the sysop before any caller is taken.
#include "tryout/board_folder.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/liner_config.h"

namespace {

constexpr std::size_t kShortField = 256;
constexpr std::size_t kWallSize = 10240;

std::string Field(std::string_view text) {
  std::string field(kShortField, '\0');
  field[0] = static_cast<char>(text.size());
  field.replace(1, text.size(), text);
  return field;
}

// Bytes 175 and 174 inside a liner step its colour forward and back.
std::string DemoWall() {
  const std::string next = "\xAF", prev = "\xAE";
  // Ten liners fill the default wall, oldest first, as on the demo board.
  const std::pair<std::string, std::string> liners[] = {
      {"board's up again after the move", "SysopSam"},
      {std::string(12, '\xAF') + "call back at 9600 or better", "Modem Mike"},
      {"anyone got the new art pack?", "Pixel"},
      {std::string(4, '\xAF') + "yes: file area 3", "Ansi Annie"},
      {"who ate all the download ratio", "Lamer_1"},
      {"welcome to the wall!", "SysopSam"},
      {"first!!" + next + next + " ...or not", "Lamer_1"},
      {next + next + next + "greetz to all the " + next + "scene" + prev + " people", "Ansi Annie"},
      {"keep it clean, keep it short", "The Moderator"},
      {next + "r" + next + "a" + next + "i" + next + "n" + next + "b" + next + "o" + next + "w",
       "Prism"},
  };
  std::string wall;
  for (const auto& [text, author] : liners) wall += Field(text) + Field(author);
  wall.resize(kWallSize, '\0');
  return wall;
}

// The door finds its files in any letter case (copied from a DOS board, a
// sysop's own files are often lower case), so the host looks for them alike:
// a demo file written beside the sysop's would be the one the door takes.
bool ExistsInAnyCase(const std::string& folder, const char* name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name) == 0) found = true;
  }
  closedir(dir);
  return found;
}

std::string WriteWhole(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return "cannot write " + path + ": " + strerror(errno);
  return "";
}

std::string ReadWhole(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path + ": " + strerror(errno);
  std::ostringstream all;
  all << in.rdbuf();
  *bytes = all.str();
  return "";
}

std::string MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
    return "cannot create the folder " + path + ": " + strerror(errno);
  return "";
}

std::string WriteIfMissing(const std::string& folder, const char* name, std::string_view bytes) {
  return ExistsInAnyCase(folder, name) ? "" : WriteWhole(folder + "/" + name, bytes);
}

}  // namespace

std::string AbsoluteFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  return realpath(folder.c_str(), resolved) ? std::string(resolved) : std::string();
}

std::string Door32Path(const std::string& folder) {
  return folder + "/DOOR32.SYS";
}
std::string RaFolder(const std::string& folder) {
  return folder + "/ra";
}

std::string PrepareBoard(const std::string& folder, const std::string& screenPath) {
  std::string problem = MakeFolder(folder);
  if (problem.empty()) problem = MakeFolder(RaFolder(folder));
  ConfigRecord config = DefaultConfig();
  std::string_view configBytes(reinterpret_cast<const char*>(config.bytes.data()),
                               config.bytes.size());
  if (problem.empty()) problem = WriteIfMissing(folder, "VLTLINER.CFG", configBytes);
  if (problem.empty() && !ExistsInAnyCase(folder, "LINESCRN.ANS")) {
    if (screenPath.empty())
      return "the demo's LINESCRN.ANS was not found; put a background screen of your own in " +
             folder;
    std::string screen;
    problem = ReadWhole(screenPath, &screen);
    if (problem.empty()) problem = WriteWhole(folder + "/LINESCRN.ANS", screen);
  }
  if (problem.empty()) problem = WriteIfMissing(folder, "LINEDATA.DAT", DemoWall());
  return problem;
}

std::string WriteCallFiles(const std::string& folder, const TryoutCaller& caller) {
  std::string problem = WriteWhole(Door32Path(folder), Door32SysText(caller));
  if (problem.empty())
    problem = WriteWhole(RaFolder(folder) + "/EXITINFO.BBS", ExitInfoBytes(caller));
  if (problem.empty()) problem = WriteWhole(RaFolder(folder) + "/USERON.BBS", UserOnBytes(caller));
  return problem;
}
