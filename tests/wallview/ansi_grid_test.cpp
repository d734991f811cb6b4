// The screen interpreter against a real terminal emulator: the same streams
// fed to AnsiGrid and to libvterm must leave the same character and colours
// in every one of the 80 x 25 cells.
#include "wallview/ansi_grid.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "portable/cp437.h"
#include "tests/support/terminal_view.h"

namespace {

std::string DemoScreen() {
  std::ifstream in(std::string(VELTRIN_SOURCE_DIR) + "/demo/LINESCRN.ANS", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Repeat(std::string_view s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// libvterm's default colours are the PC's light grey on black.
int Pc(int seen, int fallback) {
  return seen < 0 ? fallback : seen;
}

void ExpectSameScreen(const std::string& label, std::string_view stream) {
  AnsiGrid grid;
  FeedAnsi(grid, stream);
  TerminalView view = ShowOnTerminal(Cp437ToUtf8(stream), kGridColumns, kGridRows);
  int mismatches = 0;
  for (int row = 1; row <= kGridRows; ++row) {
    for (int col = 1; col <= kGridColumns; ++col) {
      const GridCell& cell = grid.At(col, row);
      SeenCell seen = CellSeen(view, col, row);
      std::string glyph(Cp437Glyph(cell.ch, false));
      bool same = glyph == seen.glyph && cell.fg == Pc(seen.pcColor, 7) &&
                  cell.bg == Pc(seen.pcBackground, 0);
      if (!same && ++mismatches <= 5) {
        ADD_FAILURE() << label << ": cell " << col << "," << row << " is '" << glyph << "' "
                      << int(cell.fg) << "/" << int(cell.bg) << ", the terminal shows '"
                      << seen.glyph << "' " << seen.pcColor << "/" << seen.pcBackground;
      }
    }
  }
}

}  // namespace

TEST(AnsiGrid, LeavesTheScreenATerminalLeaves) {
  const std::pair<std::string, std::string> streams[] = {
      {"demo screen", DemoScreen()},
      {"full rows wrap only when the next character comes",
       "\x1b[0;32;44m" + Repeat("\xDB", 80) + "\r\n" + Repeat("x", 85) + "\r\nend"},
      {"scrolls at the bottom", Repeat("line\r\n", 30) + "\x1b[1;33;41mlast"},
      {"cursor moves clamp at the edges",
       "\x1b[5;5Ha\x1b[99Ab\x1b[99Dc\x1b[3Bd\x1b[200Ce\x1b[30;90Hf\x1b[0;0Hg\x1b[Hh"},
      {"erases keep the current background",
       Repeat("\xB1", 80 * 25) + "\x1b[10;40H\x1b[0;37;44m\x1b[K\x1b[11;40H\x1b[1K\x1b[12;1H\x1b[2K"
                                 "\x1b[20;10H\x1b[0;31;42m\x1b[J"},
      {"erase above, save and restore",
       Repeat("#", 80 * 25) + "\x1b[5;10H\x1b[1J\x1b" "7\x1b[1;1Hq\x1b" "8w"},
      {"colours, bright and reset",
       "\x1b[1;35;40mA\x1b[0mB\x1b[36mC\x1b[1mD\x1b[22mE\x1b[0;94;43mF\x1b[0;33;40mG"},
      {"controls and unknown sequences show nothing",
       "a\x07" "b\tc\x08" "d\x1b[?25l\x1b[?7he\x1b[0 qf\x0eh"},
      {"the door's sends over art",
       DemoScreen() + "\x1b[1;31;40m\x1b[12;25HA\x1b[0;34;40m\x1b[12;26H\xAF"},
  };
  for (const auto& [label, stream] : streams) ExpectSameScreen(label, stream);
}

// CSI s and CSI u are the PC ANSI driver's save and restore, which BBS art
// uses and libvterm does not know.
TEST(AnsiGrid, SavedCursorComesBackAsThePcDriverHadIt) {
  AnsiGrid grid;
  FeedAnsi(grid, "\x1b[5;10H\x1b[s\x1b[20;1Hz\x1b[uy");
  EXPECT_EQ(grid.At(1, 20).ch, 'z');
  EXPECT_EQ(grid.At(10, 5).ch, 'y');
}

TEST(AnsiGrid, DrawnCellsGoWhereTheDoorsSequencesPutThem) {
  AnsiGrid grid;
  DrawCellAt(grid, 24, 11, 'A', 12);
  DrawCellAt(grid, 300, 11, 'B', 3);  // 300 goes out as the byte 44
  DrawCellAt(grid, 90, 30, 'C', 14);  // past the screen: held at its edge
  DrawCellAt(grid, 0, 1, 'D', 8);     // 0 counts as 1
  EXPECT_EQ(grid.At(24, 11).ch, 'A');
  EXPECT_EQ(grid.At(24, 11).fg, 12);
  EXPECT_EQ(grid.At(44, 11).ch, 'B');
  EXPECT_EQ(grid.At(80, 25).ch, 'C');
  EXPECT_EQ(grid.At(1, 1).ch, 'D');
  EXPECT_EQ(grid.At(1, 1).fg, 8);
}
