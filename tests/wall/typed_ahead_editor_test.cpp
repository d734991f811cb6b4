// The liner editor and the prompts run on a real line (a socket pair) and
// console (pipes): keys typed ahead give the caller and the sysop the very
// bytes, in the same order, that the same keys give one at a time, and the
// same liner or answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "door/wall/liner_editor.h"
#include "door/wall/prompt_animation.h"
#include "portable/cp437.h"

namespace {

struct EditorRig {
  DoorConsole console;
  int caller = -1;  // the caller's end of the line
  int sysop = -1;   // the keyboard pipe's write end
  int screen = -1;  // the screen pipe's read end
};

void StartRig(EditorRig& rig, bool localMode, LineCharset charset) {
  int line[2], keys[2], screen[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line), 0);
  ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(screen, O_CLOEXEC | O_NONBLOCK), 0);
  rig.caller = line[1];
  ASSERT_EQ(fcntl(rig.caller, F_SETFL, O_NONBLOCK), 0);
  rig.sysop = keys[1];
  rig.screen = screen[0];
  OpenSysopConsole(rig.console.screen, screen[1]);
  OpenSysopKeyboard(rig.console.keyboard, keys[0], TypedText::kCp437);
  ASSERT_TRUE(OpenCallerLine(rig.console.line, line[0]));
  rig.console.call.port = line[0];
  rig.console.call.localMode = localMode;
  rig.console.call.lineCharset = charset;
}

void StopRig(EditorRig& rig) {
  for (int fd : {rig.caller, rig.sysop, rig.screen, rig.console.screen.fd,
                 rig.console.line.readFd, rig.console.keyboard.fd}) {
    close(fd);
  }
}

void Put(int fd, const std::string& bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Everything written to `fd` (which does not block) so far: the editor has
// returned, so nothing more comes.
std::string Drain(int fd) {
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// What the keys give one at a time: the set-up, each key's echo, the tidy-up.
std::string OneAtATime(const LinerConfig& config, const std::vector<DoorKey>& keys,
                       ShortString* text) {
  EditorState editor = StartEditor(config, ShortString{});
  std::string sent = EditorSetupFrame(config, editor);
  for (DoorKey key : keys) sent += EditorStep(editor, config, key);
  *text = editor.text;
  return sent + EditorTidyFrame(config);
}

struct TypedAheadCase {
  const char* name;
  bool localMode;
  LineCharset charset;
  std::string remote;  // the caller's bytes, all there before the editor starts
  std::string local;   // the sysop's
  std::vector<DoorKey> keys;
};

TEST(TypedAheadEditor, GivesBothChannelsTheBytesOfKeysOneAtATime) {
  const DoorKey up = KEY_LEFT_UP, right = KEY_RIGHT;
  const TypedAheadCase cases[] = {
      {"letters and Enter", false, LineCharset::kCp437, "Hi there\r", "",
       {'H', 'i', ' ', 't', 'h', 'e', 'r', 'e', 13}},
      {"colour steps, Backspace, a key the door drops", false, LineCharset::kCp437,
       "ab\x1b[A\x1b[Dc\x7f\x1bOPd\x1b[C!\r", "",
       {'a', 'b', up, up, 'c', 8, 'd', right, '!', 13}},
      {"a UTF-8 caller's character", false, LineCharset::kUtf8, "a\xc3\xa9z\r", "",
       {'a', 0x82, 'z', 13}},
      {"the sysop types on a local call", true, LineCharset::kCp437, "", "ok\x08K\r",
       {'o', 'k', 8, 'K', 13}},
  };
  const LinerConfig config = ParseConfig(DefaultConfig());
  for (const TypedAheadCase& c : cases) {
    EditorRig rig;
    StartRig(rig, c.localMode, c.charset);
    Put(rig.caller, c.remote);
    if (!c.local.empty()) Put(rig.sysop, c.local);
    ShortString expectedText;
    std::string expected = OneAtATime(config, c.keys, &expectedText);

    ShortString text = RunEditor(rig.console, config, ShortString{});
    EXPECT_EQ(text.text, expectedText.text) << c.name;
    EXPECT_EQ(Drain(rig.screen), expected) << c.name;
    std::string line = c.charset == LineCharset::kUtf8 ? Cp437ToUtf8(expected) : expected;
    EXPECT_EQ(Drain(rig.caller), c.localMode ? std::string() : line) << c.name;
    StopRig(rig);
  }
}

// An answer already typed ends the first frame's pause: the pass goes out as
// an answer in that pause sends it (whole on a fast line; on a slow one the
// first frame and the last, which resets the colours), then the answer is
// taken; keys behind it stay for what comes next.
TEST(TypedAheadPrompt, AnAnswerTypedAheadGetsThePassAnAnswerGets) {
  std::vector<std::string> sends;
  for (const std::string& frame : SavePromptFrames()) sends.push_back(FrameSend(frame, 30, 24));
  std::string whole;
  for (const std::string& send : sends) whole += send;
  const struct {
    const char* name;
    uint32_t bitsPerSecond;  // 0: no rate
    std::string sent;
  } lines[] = {
      {"a fast line", 0, whole},
      {"a 2400 bps line", 2400, sends.front() + sends.back()},
  };
  for (const auto& line : lines) {
    EditorRig rig;
    StartRig(rig, false, LineCharset::kCp437);
    rig.console.pace = PaceForRate(line.bitsPerSecond);
    Put(rig.caller, "yA");

    EXPECT_EQ(AnimatePrompt(rig.console, SavePromptFrames(), 30, 24), 'y') << line.name;
    EXPECT_EQ(Drain(rig.screen), line.sent) << line.name;
    EXPECT_EQ(Drain(rig.caller), line.sent) << line.name;
    EXPECT_TRUE(DoorKeyHeld(rig.console)) << line.name;  // the "A" waits for the next prompt
    StopRig(rig);
  }
}

}  // namespace
