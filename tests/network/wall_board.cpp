// The test network's boards: the door's folder beside the mailer's spool, the
// vltnet configuration written from the README's lines, and the runs of the
// door, vltnet and vltwall on them.
#include "tests/network/wall_board.h"

#include <algorithm>
#include <array>

#include "common/liner_config.h"
#include "history/liner_history.h"
#include "store/wall_record.h"

#ifndef VELTRIN_PATH
#error "VELTRIN_PATH names the built door"
#endif

namespace {

constexpr int kTimeoutMs = 20000;  // a safety net only; nothing here is timed
constexpr uint16_t kRemote = 38400;

std::string VltnetIni(const WallBoard& board, const std::string& moderators) {
  std::string ini = "; " + board.tag + " on the test network\n";
  ini += "address = " + board.mail.setting.address + "\n";
  ini += "area = VLTWALL\n";
  ini += "tag = " + board.tag + "\n";
  for (const char* key : {"inbound", "toss", "jam"}) {
    ini += std::string(key) + " = " + board.mail.readmeSetting(key) + "\n";
  }
  if (!moderators.empty()) ini += "moderators = " + moderators + "\n";
  return ini;
}

}  // namespace

WallBoard MakeWallBoard(const MailSetting& setting, const std::string& tag,
                        const std::string& moderators) {
  WallBoard board;
  board.mail = MakeMailBoard(setting);
  board.door = MakeTestBoard("net-door", kRemote, "\x1b[2JWALL\r\n", WallBytes({}));
  board.tag = tag;
  WriteFileBytes(board.door.folder + "/VLTNET.INI", VltnetIni(board, moderators));
  return board;
}

int SaveThroughDoor(const WallBoard& board, const std::string& text) {
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.door.folder;
  launch.env = {{"RA", board.door.ra}};
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, "\r" + text + "\ryh");  // the menu's Enter, the liner, save, sign
  SendToLine(door, "x");                    // any key ends the closing credits
  int code = WaitForExit(door, kTimeoutMs);
  Dispose(door);
  return code;
}

void AppendSavedLiner(const WallBoard& board, std::time_t moment, const std::string& node,
                      const std::string& text) {
  std::string path = board.door.folder + "/" + std::string(kHistoryFileName);
  std::string history = FileExists(path) ? ReadFileBytes(path) : "";
  WriteFileBytes(path, history + HistoryLine(moment, node, "JaneDoe", "handle", "JaneDoe", text));
}

ProgramRun RunVltnet(const WallBoard& board, const std::string& verb) {
  return RunProgramToEnd(VLTNET_PATH, {"--data", board.door.folder, verb}, board.door.folder,
                         kTimeoutMs);
}

ProgramRun RunVltwall(const WallBoard& board, std::vector<std::string> args) {
  return RunProgramToEnd(VLTWALL_PATH, std::move(args), board.door.folder, kTimeoutMs);
}

std::vector<ShownLiner> ShownLiners(const WallBoard& board) {
  std::string bytes = ReadFileBytes(board.door.wallPath());
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), record.size()), record.begin());
  LinerWall wall = DecodeWall(record);
  std::size_t shown = ShownSlots(ParseConfig(DefaultConfig()).linerCount);
  std::vector<ShownLiner> liners;
  for (std::size_t i = 0; i < shown; ++i) {
    const LinerSlot& slot = wall.slots[i];
    liners.push_back({slot.text.text, slot.author.text});
  }
  return liners;
}

std::size_t SlotShowing(const WallBoard& board, const std::string& text) {
  std::vector<ShownLiner> liners = ShownLiners(board);
  for (std::size_t i = 0; i < liners.size(); ++i) {
    if (liners[i].text == text) return i + 1;
  }
  return 0;
}

bool Shows(const WallBoard& board, const std::string& text, const std::string& author) {
  for (const ShownLiner& liner : ShownLiners(board)) {
    if (liner.text == text && liner.author == author) return true;
  }
  return false;
}

std::string Traces(const WallBoard& board) {
  std::string traces;
  for (const std::string& path :
       {board.mail.setting.root + "/log/binkd.log", board.mail.setting.root + "/log/crashmail.log",
        board.door.folder + "/VELTRIN.LOG"}) {
    if (FileExists(path)) traces += "--- " + path + "\n" + ReadFileBytes(path);
  }
  std::string wall;
  for (const ShownLiner& liner : ShownLiners(board)) wall += liner.author + ": " + liner.text + "\n";
  return traces + "--- wall of " + board.tag + "\n" + wall;
}
