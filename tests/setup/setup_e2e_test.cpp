// vltsetup run in a pseudo-terminal in a scratch folder, typed at like a
// sysop's keyboard: the file it creates or rewrites, its exit codes, and the
// form as a terminal emulator draws it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/liner_config.h"
#include "tests/support/terminal_view.h"
#include "tests/support/door_process.h"
#include "tests/support/pty_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 10000;
constexpr const char* kFormDrawn = "PATH TO VELTRiN LiNER";
constexpr const char* kQuestion = "SAVE CHANGES? (y/N)";
constexpr const char* kFirstValueShown = "\x1b[5;65H\x1b[0;94;40m";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bytes(const ConfigRecord& record) {
  return std::string(record.bytes.begin(), record.bytes.end());
}

ConfigRecord WithFields(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  ConfigRecord record = DefaultConfig();
  for (const auto& [index, text] : fields) SetConfigField(record, index, MakeShortString(text));
  return record;
}

class SetupRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vltsetup-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    chmod(name, 0777);  // also open to the unprivileged user of the read-only test
  }
  void TearDown() override {
    StopPty(run_);
    fs::remove_all(folder_);
  }

  fs::path ConfigPath() const { return folder_ / "VLTLINER.CFG"; }

  ConfigRecord ConfigFromFile() const {
    const std::string bytes = ReadFile(ConfigPath());
    ConfigRecord record;
    EXPECT_EQ(bytes.size(), record.bytes.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.bytes.size()), record.bytes.begin());
    return record;
  }

  void Start(int cols = 80, int rows = 25, std::optional<uid_t> runAs = std::nullopt,
             std::vector<std::string> args = {}) {
    PtyLaunch launch;
    launch.program = VLTSETUP_PATH;
    launch.args = std::move(args);
    launch.workFolder = folder_.string();
    launch.env = {{"PATH", "/usr/bin:/bin"}, {"TERM", "xterm"}, {"LANG", "C.UTF-8"}};
    launch.cols = cols;
    launch.rows = rows;
    launch.runAs = runAs;
    run_ = StartInPty(launch);
    ASSERT_GT(run_.pid, 0);
  }

  // Keys typed before the form is up could reach the terminal before raw mode.
  void StartAndWaitForForm() {
    Start();
    ASSERT_TRUE(WaitForOutput(run_, kFormDrawn, kWaitMs)) << run_.output;
    ASSERT_TRUE(WaitForOutput(run_, kFirstValueShown, kWaitMs)) << run_.output;
  }

  // Escape (alone, so it is not taken for an Alt key), then the answer.
  int LeaveAnswering(const std::string& answer) {
    TypeKeys(run_, "\x1b");
    EXPECT_TRUE(WaitForOutput(run_, kQuestion, kWaitMs)) << run_.output;
    TypeKeys(run_, answer);
    return WaitForExit(run_, kWaitMs);
  }

  void ExpectUnopenableFileKept(mode_t mode);

  fs::path folder_;
  PtyProcess run_;
};

TEST_F(SetupRun, FirstRunCreatesTheDefaultsBeforeShowingAnything) {
  StartAndWaitForForm();
  EXPECT_EQ(ReadFile(ConfigPath()), Bytes(DefaultConfig()));
  TypeKeys(run_, "\b\b99");
  EXPECT_EQ(LeaveAnswering("n"), 1);
  EXPECT_EQ(ReadFile(ConfigPath()), Bytes(DefaultConfig()));
}

TEST_F(SetupRun, EditedFieldsAreWrittenOnY) {
  StartAndWaitForForm();
  TypeKeys(run_, "\b\b5\r\b9\r\r\b\r");
  EXPECT_EQ(LeaveAnswering("y"), 1);
  EXPECT_EQ(
      ReadFile(ConfigPath()),
      Bytes(WithFields({{kFirstLinerRow, "5"}, {kFirstLinerCol, "29"}, {kFirstNameCol, ""}})));
}

TEST_F(SetupRun, EscapeInTheThirdFieldKeepsTheFirstTwo) {
  StartAndWaitForForm();
  TypeKeys(run_, "\b\b1\r\b\b2\r\b\b3");
  EXPECT_EQ(LeaveAnswering("Y"), 1);
  EXPECT_EQ(ReadFile(ConfigPath()),
            Bytes(WithFields({{kFirstLinerRow, "1"}, {kFirstLinerCol, "2"}})));
}

TEST_F(SetupRun, AltBNAndMEnterDigits) {
  StartAndWaitForForm();
  TypeKeys(run_,
           "\b\b\x1b"
           "b\x1b"
           "n\r\b\b\x1bm\r");
  EXPECT_EQ(LeaveAnswering("y"), 1);
  EXPECT_EQ(ReadFile(ConfigPath()),
            Bytes(WithFields({{kFirstLinerRow, "01"}, {kFirstLinerCol, "2"}})));
}

// Alt chords a terminal sends as Escape and a byte are keys, not the Escape
// that would end the form: the field goes on and its edit is saved.
TEST_F(SetupRun, AltChordsDoNotEndTheForm) {
  const std::pair<std::string_view, std::string_view> chords[] = {
      {"Alt+Backspace", "\x1b\x7f"}, {"Alt+Enter", "\x1b\r"},         {"Ctrl+Alt+H", "\x1b\b"},
      {"Alt+Space", "\x1b "},        {"Alt+e acute", "\x1b\xc3\xa9"},
  };
  for (const auto& [name, chord] : chords) {
    fs::remove(ConfigPath());
    StartAndWaitForForm();
    TypeKeys(run_, "\b\b7");
    TypeKeys(run_, chord);
    TypeKeys(run_, "\r");
    EXPECT_EQ(LeaveAnswering("y"), 1) << name;
    EXPECT_EQ(GetConfigField(ConfigFromFile(), kFirstLinerRow).text, "7") << name;
    StopPty(run_);
  }
}

TEST_F(SetupRun, PathGetsItsClosingBackslashAfterItsField) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "\\"},
      {"C:\\BBS", "C:\\BBS\\"},
      {"C:\\BBS\\", "C:\\BBS\\"},
      // A folder name typed on this UTF-8 terminal is kept as the file system spells it.
      {"/bbs/caf\xc3\xa9", "/bbs/caf\xc3\xa9\\"}};
  for (const auto& [typed, stored] : cases) {
    fs::remove(ConfigPath());
    StartAndWaitForForm();
    TypeKeys(run_, std::string(24, '\r') + typed + "\r");
    EXPECT_EQ(LeaveAnswering("y"), 1) << typed;
    EXPECT_EQ(GetConfigField(ConfigFromFile(), kDataPath).text, stored) << typed;
    StopPty(run_);
  }
}

TEST_F(SetupRun, LongerFileIsWrittenBackWithExactly6400Bytes) {
  const std::string record = Bytes(WithFields({{kLinerCount, "7"}}));
  WriteFile(ConfigPath(), record + std::string(600, 'J'));
  StartAndWaitForForm();
  EXPECT_EQ(LeaveAnswering("y"), 1);
  EXPECT_EQ(ReadFile(ConfigPath()), record);
}

TEST_F(SetupRun, ShortFileIsAnIoErrorAndStaysAsItWas) {
  const std::string cut = Bytes(DefaultConfig()).substr(0, 6399);
  WriteFile(ConfigPath(), cut);
  Start();
  EXPECT_EQ(WaitForExit(run_, kWaitMs), 100);
  EXPECT_NE(run_.output.find("\u25A0 "), std::string::npos) << run_.output;
  EXPECT_NE(run_.output.find("VLTLINER.CFG"), std::string::npos) << run_.output;
  EXPECT_EQ(run_.output.find(kFormDrawn), std::string::npos);
  EXPECT_EQ(ReadFile(ConfigPath()), cut);
}

// Each way the editor's start can fail on its file: the report's line as it
// stands, the full path tried on the line after it, the error's exit code,
// and the file left as it was.
TEST_F(SetupRun, StartFailureTellsWhatAndWhereAndLeavesTheFile) {
  struct Case {
    const char* name;
    const char* put;  // "short", "folder" or "fifo" at VLTLINER.CFG
    int code;
    // "{file}" stands for the full path of VLTLINER.CFG; the pty turns each
    // line end's LF into CR LF, as a terminal shows it.
    std::string report;
  };
  const Case cases[] = {
      {"short file", "short", 100,
       "\u25A0 VLTLINER.CFG: Disk read error (file shorter than its record)\r\r\n"
       "  tried {file}: shorter than 6400 bytes\r\r\n"},
      {"a folder", "folder", EISDIR, "\u25A0 VLTLINER.CFG: Is a directory\r\r\n  tried {file}\r\r\n"},
      {"a FIFO", "fifo", EINVAL, "\u25A0 VLTLINER.CFG: Not a regular file\r\r\n  tried {file}\r\r\n"},
  };
  const std::string cut = Bytes(DefaultConfig()).substr(0, 6399);
  for (const Case& c : cases) {
    fs::remove_all(ConfigPath());
    const std::string put = c.put;
    if (put == "short") WriteFile(ConfigPath(), cut);
    if (put == "folder") fs::create_directory(ConfigPath());
    if (put == "fifo") {
      ASSERT_EQ(mkfifo(ConfigPath().c_str(), 0644), 0);
    }
    Start();
    EXPECT_EQ(WaitForExit(run_, kWaitMs), c.code) << c.name << run_.output;
    std::string report = c.report;
    report.replace(report.find("{file}"), 6, ConfigPath().string());
    EXPECT_EQ(run_.output, report) << c.name;
    const bool kept = put == "short"    ? ReadFile(ConfigPath()) == cut
                      : put == "folder" ? fs::is_directory(ConfigPath())
                                        : fs::is_fifo(ConfigPath());
    EXPECT_TRUE(kept) << c.name;
    StopPty(run_);
  }
}

TEST_F(SetupRun, CtrlCSavesNothingAndExits255) {
  StartAndWaitForForm();
  TypeKeys(run_, "\b\b9\r\x03");
  EXPECT_EQ(WaitForExit(run_, kWaitMs), 255);
  EXPECT_NE(run_.output.find("^C"), std::string::npos);
  EXPECT_EQ(run_.output.find(kQuestion), std::string::npos);
  EXPECT_EQ(ReadFile(ConfigPath()), Bytes(DefaultConfig()));
}

TEST_F(SetupRun, TerminalIsLeftAsItWasFound) {
  StartAndWaitForForm();
  termios before{};
  termios during{};
  ASSERT_EQ(tcgetattr(run_.master, &during), 0);
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);  // raw while editing
  EXPECT_EQ(LeaveAnswering("n"), 1);
  ASSERT_EQ(tcgetattr(run_.master, &before), 0);
  EXPECT_EQ(before.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
  EXPECT_TRUE(run_.output.ends_with("\x1b[0m\x1b[?25h"))
      << run_.output.substr(run_.output.size() - 40);
  const TerminalView view = ShowOnTerminal(run_.output, 80, 25);
  EXPECT_EQ(RowSeen(view, 1, 80).substr(0, 38), "GLOBiX LiNER CONFiGURATiON VERSiON 1.0");
  EXPECT_EQ(RowSeen(view, 2, 80), std::string(80, ' '));
}

// The other ways out put the terminal back too: its modes, the colour and the
// cursor.
TEST_F(SetupRun, EveryWayOutPutsTheTerminalBack) {
  struct WayOut {
    const char* name;
    std::string_view keys;
    int signal;
    int code;
  };
  const WayOut ways[] = {
      {"Ctrl-C", "\x03", 0, 255},
      {"SIGINT", "", SIGINT, 255},
      {"SIGTERM", "", SIGTERM, 1},
  };
  for (const WayOut& way : ways) {
    StartAndWaitForForm();
    TypeKeys(run_, way.keys);
    if (way.signal != 0) kill(run_.pid, way.signal);
    EXPECT_EQ(WaitForExit(run_, kWaitMs), way.code) << way.name;
    termios after{};
    ASSERT_EQ(tcgetattr(run_.master, &after), 0);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO)) << way.name;
    EXPECT_NE(run_.output.find("\x1b[0m\x1b[?25h"), std::string::npos) << way.name;
    StopPty(run_);
  }
}

struct SeenCase {
  const char* what;
  int col;
  int row;
  const char* glyph;
  int fg;  // terminal palette: 1 red, 6 cyan, 7 light grey, 8 dark grey, 9 light red,
           // 12 light blue, 15 white
};

TEST_F(SetupRun, TerminalShowsTheFormInItsColours) {
  StartAndWaitForForm();
  TypeKeys(run_, "\r");  // the first value is drawn on entering its field; so is the second
  ASSERT_TRUE(WaitForOutput(run_, "\x1b[5;69H\x1b[0;94;40m24", kWaitMs));
  const TerminalView view = ShowOnTerminal(run_.output, 80, 25);
  const SeenCase cases[] = {
      {"background lettering", 1, 1, "G", 8},
      {"box corner", 10, 3, "\u250C", 1},
      {"box line", 40, 22, "\u2500", 1},
      {"box side", 71, 13, "\u2502", 1},
      {"title", 22, 3, "G", 9},
      {"column header", 65, 4, "X", 15},
      {"label", 11, 5, "X", 6},
      {"colon", 63, 5, ":", 7},
      {"first value", 65, 5, "1", 12},
      {"second value", 70, 5, "4", 12},
      {"dots of a field not entered yet", 65, 6, "\u00B7", 8},
      {"path dots", 69, 21, "\u00B7", 8},
      {"inline word", 30, 16, "U", 15},
  };
  for (const SeenCase& c : cases) {
    const SeenCell cell = CellSeen(view, c.col, c.row);
    EXPECT_EQ(cell.glyph, c.glyph) << c.what;
    EXPECT_EQ(cell.fg, c.fg) << c.what;
    EXPECT_EQ(cell.bg, 0) << c.what;
  }
  EXPECT_EQ(RowSeen(view, 25, 80), std::string(80, ' '));
}

TEST_F(SetupRun, TooSmallTerminalGetsAMessageAndNoFile) {
  Start(70, 20);
  EXPECT_EQ(WaitForExit(run_, kWaitMs), 244);
  EXPECT_NE(run_.output.find("80 x 24 characters; this one has 70 x 20"), std::string::npos)
      << run_.output;
  EXPECT_NE(run_.output.find("\n  resize the terminal (or use a larger one) and start vltsetup "
                             "again; VLTLINER.CFG was not touched"),
            std::string::npos)
      << run_.output;
  EXPECT_EQ(run_.output.find("\x1b[2J"), std::string::npos);
  EXPECT_FALSE(fs::exists(ConfigPath()));
}

// A command line the editor answers or refuses without creating the file.
TEST_F(SetupRun, CommandLineIsAnsweredBeforeAnyFile) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* starts;
  };
  const Case cases[] = {
      {{"--help"}, 0, "usage: vltsetup"},
      {{"-h"}, 0, "usage: vltsetup"},
      {{"--version"}, 0, "vltsetup "},
      {{"--bogus"}, 240, "\xFE unknown option \"--bogus\""},
      {{"VLTLINER.CFG"}, 240, "\xFE vltsetup takes no parameter"},
      {{"--help", "extra"}, 240,
       "\xFE vltsetup takes no parameter without --init or --print (\"extra\")"},
      {{"--init", "a", "b"}, 240, "\xFE one FOLDER only (\"b\")"},
      {{"--init", "--print"}, 240, "\xFE --init and --print do not go together"},
  };
  for (const Case& c : cases) {
    const std::string label = ::testing::PrintToString(c.args);
    Start(80, 25, std::nullopt, c.args);
    EXPECT_EQ(WaitForExit(run_, kWaitMs), c.code) << label << run_.output;
    // The pty shows the message's "■" as UTF-8 on this UTF-8 terminal.
    std::string expected = c.starts;
    if (expected.starts_with("\xFE")) expected.replace(0, 1, "\xE2\x96\xA0");
    EXPECT_TRUE(run_.output.starts_with(expected)) << label << run_.output;
    if (c.code != 0) {
      EXPECT_NE(run_.output.find("usage: vltsetup"), std::string::npos) << label;
    }
    EXPECT_FALSE(fs::exists(ConfigPath())) << label;
    StopPty(run_);
  }
}

// A file the editor may not open for reading and writing is the sysop's own
// configuration all the same: the editor must end with an I/O error and leave
// it exactly as it was. As root any file can be opened, so then the file goes
// to an unprivileged user and the editor runs as that user.
void SetupRun::ExpectUnopenableFileKept(mode_t mode) {
  const std::string record = Bytes(WithFields({{kStartColor, "3"}}));
  WriteFile(ConfigPath(), record);
  std::optional<uid_t> runAs;
  if (geteuid() == 0) {
    runAs = 65534;
    ASSERT_EQ(chown(ConfigPath().c_str(), *runAs, *runAs), 0);
  }
  chmod(ConfigPath().c_str(), mode);
  struct stat before {};
  stat(ConfigPath().c_str(), &before);
  Start(80, 25, runAs);
  const int code = WaitForExit(run_, kWaitMs);
  if (code == 126) GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(code, EACCES) << run_.output;
  EXPECT_NE(run_.output.find("VLTLINER.CFG"), std::string::npos) << run_.output;
  EXPECT_EQ(run_.output.find(kFormDrawn), std::string::npos);
  struct stat after {};
  stat(ConfigPath().c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadFile(ConfigPath()), record);
}

TEST_F(SetupRun, ReadOnlyFileIsAnIoErrorAndIsNotReplaced) {
  ExpectUnopenableFileKept(0444);
}

TEST_F(SetupRun, WriteOnlyFileIsAnIoErrorAndIsNotReplaced) {
  ExpectUnopenableFileKept(0200);
}

}  // namespace
