// Board contents for the benchmark, and the fixtures that write them.
#include "bench/bench_boards.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "bench/bench_art.h"
#include "door/wall/background.h"
#include "door/wall/menu_bar.h"
#include "door/wall/wall_render.h"
#include "tests/support/board_files.h"

namespace {

// Builds three boards in memory, writes one out as a folder for the door to start in, and predicts
// how many sends that door makes up to its menu. A BoardLayout carries the configuration, screen
// and wall; LayOutBoard turns it into files, LaunchOnBoard starts a program there, and RemoveBoard
// deletes the folder afterwards. MenuDrawnMarker and SendsToMenu work from the same layout, so
// they must be given the one that was laid out, or the marker and the count belong to another
// board.
constexpr std::size_t kFullLinerLength = 56;
constexpr std::size_t kFullNameLength = 20;
constexpr int kFullArtRows = 25;
constexpr int kLargeArtRows = 370;  // about 100 KB of art
const std::string kNext(1, '\xAF');
const std::string kPrevious(1, '\xAE');

// Binary mode keeps CR LF pairs and control bytes as they are on disk. A file that cannot be
// opened throws, so a missing demo screen stops the benchmark instead of measuring an empty
// background.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Entries beyond kWallSlots are dropped, and slots without an entry keep what a new LinerWall
// holds, so a short list such as the ten everyday liners is fine.
LinerWall WallOf(const std::vector<TestSlot>& slots) {
  LinerWall wall;
  for (std::size_t i = 0; i < slots.size() && i < kWallSlots; ++i) {
    wall.slots[i].text = MakeShortString(slots[i].text);
    wall.slots[i].author = MakeShortString(slots[i].author);
  }
  return wall;
}

const std::vector<TestSlot>& EverydayLiners() {
  static const std::vector<TestSlot> liners = {
      {"new file area for the art packs is open", "SysopSam"},
      {kNext + kNext + kNext + "anyone up for a game of trade wars?", "Dock Worker"},
      {"the modem pool got two more lines", "SysopSam"},
      {kNext + kNext + "greetz to " + kNext + "all " + kPrevious + "the crew", "Ansi Annie"},
      {"who keeps uploading the same zip", "Lamer_1"},
      {"read the bulletins before you ask!", "The Moderator"},
      {kNext + "n" + kNext + "e" + kNext + "o" + kNext + "n", "Prism"},
      {"echo mail comes in at 4 am now", "Net_Op"},
      {"nice new logo on the main menu", "pixel"},
      {kNext + kNext + kNext + kNext + "see you at the meet on saturday", "Modem Mike"},
  };
  return liners;
}

// 56 visible characters with a colour step every few of them, as a caller
// who plays with the colours writes one.
std::string FullLiner(std::size_t index) {
  // Each index starts 7 characters further into the phrase and wraps at its end, so neighbouring
  // liners differ. The trailing space keeps the last and first words apart at the wrap.
  static const std::string words =
      "the best board in the area code, call back every night and leave a liner ";
  std::string liner;
  std::size_t visible = 0;
  for (std::size_t at = index * 7; visible < kFullLinerLength; ++at, ++visible) {
    // Codes go in before visible characters 4, 13, 22, 31, 40 and 49, with kPrevious at 22 and 49
    // and kNext at the others. They do not count as visible, so a liner is 62 bytes long for its
    // 56 characters.
    if (visible % 9 == 4) liner += (visible % 27 == 22) ? kPrevious : kNext;
    liner += words[at % words.size()];
  }
  return liner;
}

std::string FullName(std::size_t index) {
  // Starting at 10 keeps the number at two digits for indexes up to 89. The text is then 22
  // characters and the resize cuts it to 20: index 0 gives "Caller_Of_Node_10_Ni". The 'x' would
  // fill only a shorter name.
  std::string name = "Caller_Of_Node_" + std::to_string(10 + index) + "_NiTE";
  name.resize(kFullNameLength, 'x');
  return name;
}

std::string ConfigNumber(int value) {
  return std::to_string(value);
}

ConfigRecord FullConfig() {
  ConfigRecord record = DefaultConfig();
  // Twenty rows of liners from the second screen row leave the menu's row free.
  SetConfigField(record, kFirstLinerRow, MakeShortString(ConfigNumber(2)));
  SetConfigField(record, kFirstNameRow, MakeShortString(ConfigNumber(2)));
  SetConfigField(record, kLinerCount, MakeShortString(ConfigNumber(20)));
  SetConfigField(record, kMaxLinerLength, MakeShortString(ConfigNumber(kFullLinerLength)));
  SetConfigField(record, kMaxNameLength, MakeShortString(ConfigNumber(kFullNameLength)));
  return record;
}

}  // namespace

BoardLayout DefaultBoardLayout() {
  return BoardLayout{"default wall", DefaultConfig(), ReadWholeFile(DEMO_SCREEN_PATH),
                     WallOf(EverydayLiners())};
}

BoardLayout LargeBackgroundLayout() {
  return BoardLayout{"100 KB background", DefaultConfig(), BenchBackgroundArt(kLargeArtRows),
                     WallOf(EverydayLiners())};
}

// Fills every slot of the wall, while FullConfig sets how many are shown and how long they may be.
// The liner and name lengths come from the same constants in both places.
BoardLayout FullBoardLayout() {
  std::vector<TestSlot> slots;
  for (std::size_t i = 0; i < kWallSlots; ++i) slots.push_back({FullLiner(i), FullName(i)});
  return BoardLayout{"full wall", FullConfig(), BenchBackgroundArt(kFullArtRows), WallOf(slots)};
}

BoardFolder LayOutBoard(const BoardLayout& layout) {
  // The view below borrows these bytes, so the array has to live until MakeTestBoard returns.
  std::array<uint8_t, kWallRecordSize> record = EncodeWall(layout.wall);
  std::string_view wall(reinterpret_cast<const char*>(record.data()), record.size());
  TestBoard board = MakeTestBoard("bench", 38400, layout.screen, wall, layout.config);
  return BoardFolder{board.folder, board.ra};
}

void RemoveBoard(const BoardFolder& board) {
  // Passing an error code makes remove_all report a failure there instead of throwing, and the
  // result is dropped: a folder that cannot be removed does not end the benchmark.
  std::error_code ignored;
  std::filesystem::remove_all(board.folder, ignored);
}

DoorProcess LaunchOnBoard(const BoardFolder& board, const std::string& program,
                          const std::vector<std::string>& args) {
  DoorLaunch launch;
  launch.program = program;
  launch.args = args;
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}};
  return LaunchDoor(launch);
}

std::string MenuDrawnMarker(const BoardLayout& layout) {
  return MenuFrame(ParseConfig(layout.config), kAddLiner);
}

std::size_t SendsToMenu(const BoardLayout& layout) {
  LinerConfig config = ParseConfig(layout.config);
  // The background goes out as one send per chunk read, of the lines the
  // chunk completes.
  std::vector<std::string> sends;
  // One splitter serves the whole screen, because a line may begin in one chunk and end in a later
  // one. A new splitter for each chunk would lose that carried part and change the count.
  BackgroundSplitter splitter;
  for (std::size_t at = 0; at < layout.screen.size(); at += kBackgroundChunkSize) {
    std::string joined;
    std::string_view chunk = std::string_view(layout.screen).substr(at, kBackgroundChunkSize);
    for (std::string& send : SplitBackground(splitter, chunk)) joined += send;
    sends.push_back(joined);
  }
  std::string last;
  // Whatever the splitter still holds after the last chunk comes out here, so this has to follow
  // the loop.
  for (std::string& send : FinishBackground(splitter)) last += send;
  sends.push_back(last);
  // The truncation edits the wall it is given, and the layout is const, so it works on a copy.
  LinerWall wall = layout.wall;
  TruncateShownNames(wall, config.linerCount, config.maxNameLength);
  // Names and liners go out as one send of all their cells.
  std::string wallFrame;
  for (const auto& part : {NameSends(config, wall), LinerSends(config, wall)}) {
    for (const std::string& send : part) wallFrame += send;
  }
  sends.push_back(wallFrame);
  sends.push_back(MenuFrame(config, kAddLiner));
  std::size_t count = 0;
  // Empty strings are entered above without a check, for example for a chunk that completes no
  // line, and are left out here.
  for (const std::string& send : sends) count += send.empty() ? 0 : 1;
  return count;
}
