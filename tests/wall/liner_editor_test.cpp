// The liner editor: what a sequence of keys leaves in the text, the colour and
// the count of visible characters, and the bytes of set-up, keys and tidy-up.
#include "door/wall/liner_editor.h"

#include <gtest/gtest.h>

#include "door/console/ansi.h"
#include "door/wall/menu_bar.h"

namespace {

constexpr DoorKey BS = 8;
constexpr DoorKey UP = KEY_LEFT_UP;
constexpr DoorKey RIGHT = KEY_RIGHT;

std::vector<DoorKey> Repeat(DoorKey key, int times) {
  return std::vector<DoorKey>(times, key);
}

std::vector<DoorKey> Join(std::vector<DoorKey> a, const std::vector<DoorKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct EditorTest : ::testing::Test {
  LinerConfig config =
      ParseConfig(DefaultConfig());  // start colour 12, limit 56, field at (23, 23)

  EditorState Type(const std::vector<DoorKey>& keys) {
    EditorState editor = StartEditor(config, ShortString{});
    for (DoorKey key : keys) EditorStep(editor, config, key);
    return editor;
  }
};

TEST_F(EditorTest, KeysAgainstStoredBytes) {
  struct Case {
    std::string name;
    std::vector<DoorKey> keys;
    std::string text;
    uint8_t colour;
    int length;
  };
  const Case cases[] = {
      {"two colour steps", {'H', 'i', UP, UP, '!'}, "Hi\xAF\xAF!", 14, 3},
      {"backspace takes codes and a character", {'H', 'i', UP, UP, BS}, "H", 12, 1},
      {"previous colour",
       {RIGHT, RIGHT, 'x'},
       "\xAE\xAE"
       "x",
       10,
       1},
      {"backspace at the start does nothing", {BS, BS}, "", 12, 0},
      {"limit ignores the 57th, not colours", Join(Repeat('a', 57), {UP, 'b'}),
       std::string(56, 'a') + "\xAF", 13, 56},
      {"typed 175 is stored", {'x', 175}, "x\xAF", 12, 2},
      {"typed 175 removed as a code", {175, BS}, "", 11, 0},
      {"control bytes are ignored", {'a', 0, 1, 7, 27, 31, 127, 'b'}, "ab", 12, 2},
      {"high bytes are characters", {208, 255, 128, 254}, "\xD0\xFF\x80\xFE", 12, 4},
  };
  for (const Case& c : cases) {
    EditorState editor = Type(c.keys);
    EXPECT_EQ(editor.text.text, c.text) << c.name;
    EXPECT_EQ(editor.colour, c.colour) << c.name;
    EXPECT_EQ(editor.length, c.length) << c.name;
    EXPECT_FALSE(editor.done) << c.name;
  }
}

TEST_F(EditorTest, ColourStepsWrapAroundBlack) {
  config.startColor = 15;
  EXPECT_EQ(Type({UP}).colour, 1);
  config.startColor = 1;
  EXPECT_EQ(Type({RIGHT}).colour, 15);
}

TEST_F(EditorTest, BytesPastTheRecordStillCountAndEraseCleanly) {
  config.maxLinerLength = 255;
  EditorState editor = Type(Join(Repeat(UP, 250), Repeat('a', 10)));
  EXPECT_EQ(editor.text.text.size(), 255u);
  EXPECT_EQ(editor.length, 10);
  for (int i = 0; i < 10; ++i) EditorStep(editor, config, BS);
  EXPECT_EQ(editor.length, 0);
  EXPECT_TRUE(editor.text.text.empty());
  EXPECT_EQ(editor.colour, 12);
}

TEST_F(EditorTest, EnterEnds) {
  EXPECT_TRUE(Type({'a', 13}).done);
}

TEST_F(EditorTest, SendsForEachKind) {
  EditorState editor = Type({'H', 'i'});
  EXPECT_EQ(EditorStep(editor, config, '!'), "!");
  EXPECT_EQ(EditorStep(editor, config, UP),
            AnsiGoto(5, 23) + AnsiColor(13, 0) + "CURRENT COLOR" + AnsiGoto(26, 23));
  EXPECT_EQ(EditorStep(editor, config, BS), AnsiGoto(26, 23) + IndicatorSend(config, 12) +
                                                AnsiGoto(25, 23) + " " + AnsiGoto(25, 23));
  EXPECT_EQ(EditorStep(editor, config, 1), "");
}

TEST_F(EditorTest, SetUpAndTidyUp) {
  EditorState editor = StartEditor(config, ShortString{});
  EXPECT_EQ(EditorSetupFrame(config, editor),
            AnsiGoto(5, 23) + AnsiColor(12, 0) + "CURRENT COLOR" + HiddenBarSend(config) +
                AnsiGoto(22, 23) + AnsiColor(7, 0) + "[" + AnsiGoto(79, 23) + "]" +
                AnsiGoto(23, 23) + AnsiColor(12, 0));

  // The indicator hidden, each cell of the field from its "[" to the last
  // before "]" cleared, then row 23 cleared whole.
  std::string tidy = AnsiGoto(5, 23) + AnsiColor(0, 0) + "CURRENT COLOR";
  for (int col = 22; col <= 78; ++col) tidy += AnsiGoto(static_cast<uint8_t>(col), 23) + " ";
  tidy += AnsiGoto(1, 23) + std::string(81, ' ');
  EXPECT_EQ(EditorTidyFrame(config), tidy);
}

}  // namespace
