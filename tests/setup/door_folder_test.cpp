// `vltsetup --init` and `vltsetup --print` run as a sysop runs them, and the
// folder --init lays out taken straight to `veltrin --check` and a real visit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/liner_config.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kWaitMs = 20000;

std::string Door32(const std::string& commType, const std::string& handle) {
  return commType + "\r\n" + handle +
         "\r\n38400\r\nTest BBS\r\n1\r\nJane Caller\r\nJaneDoe\r\n100\r\n60\r\n1\r\n1\r\n";
}

ProgramRun RunVltsetup(std::vector<std::string> args, const std::string& workFolder) {
  return RunProgramToEnd(VLTSETUP_PATH, std::move(args), workFolder, kWaitMs);
}

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(DoorFolderInit, AnEmptyFolderIsReadyForCheckAndAFirstVisit) {
  const std::string base = MakeTempFolder("door-folder");
  const std::string folder = base + "/bbs/doors/vel trin";  // none of it there yet
  ProgramRun init = RunVltsetup({"--init", folder}, base);
  ASSERT_EQ(init.code, 0) << init.out << init.err;
  EXPECT_TRUE(Holds(init.out, "created  " + folder + "/VLTLINER.CFG")) << init.out;
  EXPECT_TRUE(Holds(init.out, "copied   " + folder + "/LINESCRN.ANS")) << init.out;
  EXPECT_EQ(ReadFileBytes(folder + "/LINESCRN.ANS"),
            ReadFileBytes(VELTRIN_SOURCE_DIR "/demo/LINESCRN.ANS"));
  // Each host's line names the real folder and the real door.
  for (const char* host : {"Synchronet", "ENiGMA", "WWIV", "Mystic", "Maximus", "Magicka",
                           "Talisman", "EleBBS", "stdio host"}) {
    std::size_t at = init.out.find("\n  " + std::string(host));
    ASSERT_NE(at, std::string::npos) << host << "\n" << init.out;
    std::string line = init.out.substr(at + 1, init.out.find('\n', at + 1) - at - 1);
    EXPECT_TRUE(Holds(line, folder)) << line;
    EXPECT_TRUE(Holds(line, VELTRIN_PATH)) << line;
  }
  EXPECT_TRUE(Holds(init.out, std::string(VELTRIN_PATH) + " --check '" + folder + "'\n"))
      << init.out;

  // The data folder points at the folder itself, so the door finds its files
  // wherever the host starts it.
  ConfigRecord record;
  std::string bytes = ReadFileBytes(folder + "/VLTLINER.CFG");
  ASSERT_EQ(bytes.size(), kConfigRecordSize);
  std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
  EXPECT_EQ(GetConfigField(record, kDataPath).text, folder + "\\");
  EXPECT_EQ(GetConfigField(record, kLinerCount).text, "10");

  WriteFileBytes(base + "/door32.sys", Door32("2", "3"));
  ProgramRun check =
      RunProgramToEnd(VELTRIN_PATH, {"--check", base + "/door32.sys"}, folder, kWaitMs);
  EXPECT_EQ(check.code, 0) << check.out;
  EXPECT_TRUE(Holds(check.out, "A visit would start and save.")) << check.out;
  EXPECT_FALSE(Holds(check.out, "FAILED")) << check.out;

  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = {base + "/door32.sys"};
  launch.workFolder = folder;
  DoorProcess door = LaunchDoor(launch);
  ASSERT_TRUE(WaitForLine(door, "BACK TO DA BOARD", kWaitMs)) << door.consoleSeen;
  SendToLine(door, "\rfirst!\ry");
  ASSERT_TRUE(WaitForLine(door, "NONYMOUS", kWaitMs));
  SendToLine(door, "hx");
  EXPECT_EQ(WaitForExit(door, kWaitMs), 0) << door.consoleSeen;
  Dispose(door);
  EXPECT_TRUE(Holds(ReadFileBytes(folder + "/LINEDATA.DAT"), "first!"));
}

TEST(DoorFolderInit, KeepsAndNamesEveryFileTheSysopAlreadyHas) {
  const std::string folder = MakeTempFolder("door-folder-kept");
  ConfigRecord own = DefaultConfig();
  SetConfigField(own, kLinerCount, MakeShortString("5"));
  WriteConfigFile(folder, own);
  WriteFileBytes(folder + "/linescrn.ans", "my own art");  // copied from a DOS board
  ProgramRun init = RunVltsetup({"--init"}, folder);
  ASSERT_EQ(init.code, 0) << init.out << init.err;
  EXPECT_TRUE(Holds(init.out, "kept     " + folder + "/VLTLINER.CFG")) << init.out;
  EXPECT_TRUE(Holds(init.out, "kept     " + folder + "/linescrn.ans")) << init.out;
  std::string config = ReadFileBytes(folder + "/VLTLINER.CFG");
  EXPECT_TRUE(std::equal(own.bytes.begin(), own.bytes.end(), config.begin(), config.end()));
  EXPECT_EQ(ReadFileBytes(folder + "/linescrn.ans"), "my own art");
  EXPECT_FALSE(FileExists(folder + "/LINESCRN.ANS"));
}

TEST(DoorFolderInit, AFolderThatCannotBeMadeIsNamedWithItsReason) {
  const std::string base = MakeTempFolder("door-folder-blocked");
  WriteFileBytes(base + "/file", "a file where a folder should go");
  ProgramRun init = RunVltsetup({"--init", base + "/file/door"}, base);
  EXPECT_EQ(init.code, ENOTDIR) << init.out;
  EXPECT_TRUE(Holds(init.out, "\xFE The door folder cannot be made: ")) << init.out;
  EXPECT_TRUE(Holds(init.out, "tried " + base + "/file/door")) << init.out;
}

// Every setting, by its name, with its value and meaning; a value the door
// reads otherwise than it is written says so, and colours have names.
TEST(SettingsPrint, ListsEverySettingWithoutTouchingTheFile) {
  const std::string folder = MakeTempFolder("settings-print");
  ConfigRecord record = DefaultConfig();
  SetConfigField(record, kLinerCount, MakeShortString("99"));
  SetConfigField(record, kMenuBarFg, MakeShortString("7x"));
  SetConfigField(record, kDataPath, MakeShortString("C:\\BBS\\LINER\\"));
  WriteConfigFile(folder, record);
  ProgramRun print = RunVltsetup({"--print", folder}, "/");
  ASSERT_EQ(print.code, 0) << print.out;
  const std::string expected[] = {
      "firstLinerRow   11 ",           "menuBarFg       7x (read as 0) black ",
      "menuBarBg       4 red ",        "nameLowerColor  7 light grey ",
      "startColor      12 light red ", "linerCount      99 (the door uses 20) ",
      "maxNameLength   20 ",           "dataPath        \"C:\\BBS\\LINER\\\" (C:/BBS/LINER/) ",
  };
  for (const std::string& line : expected) EXPECT_TRUE(Holds(print.out, "\n  " + line)) << line;
  EXPECT_EQ(std::count(print.out.begin(), print.out.end(), '\n'), 2 + kConfigFieldCount);
  std::string after = ReadFileBytes(folder + "/VLTLINER.CFG");
  EXPECT_TRUE(std::equal(record.bytes.begin(), record.bytes.end(), after.begin(), after.end()));

  ProgramRun missing = RunVltsetup({"--print"}, MakeTempFolder("settings-print-none"));
  EXPECT_EQ(missing.code, 1) << missing.out;
  EXPECT_TRUE(Holds(missing.out, "VLTLINER.CFG")) << missing.out;
}

// The README's set-up commands, run as pasted (with a fresh folder for the
// README's /bbs/doors/veltrin), each in turn on the same folder.
TEST(DoorFolderInit, TheReadmeSetupCommandsWorkAsWritten) {
  const std::string readme = ReadFileBytes(VELTRIN_SOURCE_DIR "/README.md");
  const std::string heading = "### The door's folder\n";
  std::size_t at = readme.find(heading);
  ASSERT_NE(at, std::string::npos);
  std::size_t block = readme.find("```sh\n", at) + 6;
  std::string commands = readme.substr(block, readme.find("```", block) - block);
  const std::string folder = MakeTempFolder("readme-setup") + "/doors/veltrin";
  int run = 0;
  for (std::size_t start = 0; start < commands.size();) {
    std::size_t end = commands.find('\n', start);
    std::string line = commands.substr(start, end - start);
    start = end + 1;
    line = line.substr(0, line.find(" #"));
    std::vector<std::string> words;
    for (std::size_t w = 0; w < line.size();) {
      std::size_t space = line.find(' ', w);
      if (space == std::string::npos) space = line.size();
      if (space > w) words.push_back(line.substr(w, space - w));
      w = space + 1;
    }
    ASSERT_GE(words.size(), 2u) << line;
    std::string program = words[0] == "vltsetup" ? VLTSETUP_PATH : VELTRIN_PATH;
    ASSERT_TRUE(words[0] == "vltsetup" || words[0] == "veltrin") << line;
    for (std::string& word : words) {
      if (word == "/bbs/doors/veltrin") word = folder;
    }
    ProgramRun result = RunProgramToEnd(program, {words.begin() + 1, words.end()}, "/", kWaitMs);
    EXPECT_EQ(result.code, 0) << line << "\n" << result.out << result.err;
    ++run;
  }
  EXPECT_EQ(run, 3);
}

// Installed, the program takes the screen from share/veltrin beside its bin/
// folder, and never the build tree's.
TEST(DoorFolderInit, AnInstalledCopyTakesThePackagesScreenBesideItsBinFolder) {
  const std::string prefix = MakeTempFolder("door-folder-prefix");
  ASSERT_EQ(mkdir((prefix + "/bin").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((prefix + "/share").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((prefix + "/share/veltrin").c_str(), 0755), 0);
  WriteFileBytes(prefix + "/bin/vltsetup", ReadFileBytes(VLTSETUP_PATH));
  chmod((prefix + "/bin/vltsetup").c_str(), 0755);
  WriteFileBytes(prefix + "/share/veltrin/LINESCRN.ANS", "the installed screen");
  const std::string folder = prefix + "/door";
  ProgramRun init = RunProgramToEnd(prefix + "/bin/vltsetup", {"--init", folder}, prefix, kWaitMs);
  ASSERT_EQ(init.code, 0) << init.out << init.err;
  EXPECT_EQ(ReadFileBytes(folder + "/LINESCRN.ANS"), "the installed screen");
  EXPECT_TRUE(Holds(init.out, prefix + "/bin/veltrin --check")) << init.out;

  // Without the package's screen it says where it looked and fails.
  unlink((prefix + "/share/veltrin/LINESCRN.ANS").c_str());
  const std::string bare = prefix + "/bare";
  ProgramRun missing = RunProgramToEnd(prefix + "/bin/vltsetup", {"--init", bare}, prefix, kWaitMs);
  EXPECT_EQ(missing.code, 1) << missing.out;
  EXPECT_TRUE(
      Holds(missing.out, "\xFE The package's LINESCRN.ANS was not found: put your own screen in " +
                             bare + "/LINESCRN.ANS"))
      << missing.out;
  EXPECT_TRUE(Holds(missing.out, "tried " + prefix + "/bin/../share/veltrin/LINESCRN.ANS, " +
                                     prefix + "/bin/LINESCRN.ANS\r\n"))
      << missing.out;
  EXPECT_TRUE(FileExists(bare + "/VLTLINER.CFG"));
}
