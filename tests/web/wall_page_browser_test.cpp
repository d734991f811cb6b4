// The wall's web page in a real browser against the door on a real terminal
// emulator: the page vltwall writes is opened in Debian's chromium (headless,
// driven through its DevTools protocol by tests/web/page_cells.mjs), and what
// the browser lays out — 25 rows of 80 equal cells, each cell's character and
// the colours it computed — must match, cell for cell, what libvterm shows
// after the bytes the door sent a caller for the same wall.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "door/wall/menu_bar.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"
#include "tests/support/terminal_view.h"

namespace {

constexpr int kTimeoutMs = 30000;

// The PC's text palette as the VGA drew it, to name the browser's colours.
constexpr std::array<std::array<int, 3>, 16> kVga = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170},
    {170, 85, 0}, {170, 170, 170}, {85, 85, 85}, {85, 85, 255}, {85, 255, 85},
    {85, 255, 255}, {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

int PaletteIndex(int r, int g, int b) {
  for (std::size_t i = 0; i < kVga.size(); ++i)
    if (kVga[i] == std::array<int, 3>{r, g, b}) return static_cast<int>(i);
  return -1;
}

struct BrowserCell {
  std::string glyph;
  double left = 0;
  double width = 0;
  int fg = -1;
  int bg = -1;
};

struct BrowserRow {
  double top = 0;
  double height = 0;
  std::vector<BrowserCell> cells;
};

struct BrowserPage {
  std::vector<BrowserRow> rows;
  std::vector<std::string> requests;
};

BrowserPage ReadPage(const std::string& output) {
  BrowserPage page;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "row") {
      int row = 0;
      BrowserRow r;
      words >> row >> r.top >> r.height;
      page.rows.push_back(r);
    } else if (kind == "cell" && !page.rows.empty()) {
      int row = 0, col = 0, fr = 0, fg = 0, fb = 0, br = 0, bgg = 0, bb = 0;
      uint32_t code = 0;
      BrowserCell cell;
      words >> row >> col >> code >> cell.left >> cell.width >> fr >> fg >> fb >> br >> bgg >> bb;
      cell.glyph = Utf8Of(code);
      cell.fg = PaletteIndex(fr, fg, fb);
      cell.bg = PaletteIndex(br, bgg, bb);
      page.rows.back().cells.push_back(cell);
    } else if (kind == "request") {
      std::string url;
      words >> url;
      page.requests.push_back(url);
    }
  }
  return page;
}

std::string DemoScreen() {
  return ReadFileBytes(std::string(VELTRIN_SOURCE_DIR) + "/demo/LINESCRN.ANS");
}

// Liners with colour steps both ways and past the ends of the ring, CP437
// letters and blocks, HTML's own characters, a name coloured by case with
// digits, signs and the colour-code glyphs in it, and a full-length liner.
std::string WallForThePage() {
  return WallBytes({
      {"Hi \xAFthere \xAF\xAF\xDB\xB1\xB0 caf\x82 \x9E\xE1", "Jane_Doe7"},
      {"\xAE\xAE<b>&amp;</b> \"quoted\" \xAE\xAE\xAE\xAEwrap", "<script>"},
      {"", ""},
      {"\xC9\xCD\xCD\xBB \xB3\xFE\xB3 \xC8\xCD\xCD\xBC \xFB\xFD\xF8", "\xAF\xAE sigma \xE4"},
      {std::string(56, 'W'), std::string(25, 'N')},
  });
}

// The caller's screen when the wall is drawn: the door's bytes up to the menu.
std::string DoorScreenBytes(const TestBoard& board) {
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}};
  launch.args = {"--charset", "utf8", "3"};
  DoorProcess door = LaunchDoor(launch);
  std::string menu = MenuFrame(ParseConfig(DefaultConfig()), kAddLiner);
  EXPECT_TRUE(WaitForLine(door, menu, kTimeoutMs));
  std::string bytes = door.lineSeen.substr(0, door.lineSeen.find(menu));
  HangUpLine(door);
  WaitForExit(door, kTimeoutMs);
  Dispose(door);
  return bytes;
}

}  // namespace

TEST(WallPageInBrowser, LaysOutTheWallCellForCellAsATerminalShowsIt) {
  TestBoard board = MakeTestBoard("page-browser", 38400, DemoScreen(), WallForThePage());
  TerminalView terminal = ShowOnTerminal(DoorScreenBytes(board), 80, 25);

  ProgramRun html = RunProgramToEnd(VLTWALL_PATH, {"html", "wall.html"}, board.folder, kTimeoutMs);
  ASSERT_EQ(html.code, 0) << html.err;
  ProgramRun browser = RunProgramToEnd(NODE_PATH, {PAGE_CELLS_SCRIPT, board.folder + "/wall.html"},
                                       board.folder, kTimeoutMs);
  ASSERT_EQ(browser.code, 0) << browser.err;
  const std::string& output = browser.out;
  BrowserPage page = ReadPage(output);
  EXPECT_TRUE(page.requests.empty()) << page.requests.front();
  ASSERT_EQ(page.rows.size(), 25u) << output.substr(0, 400);

  const double cellWidth = page.rows[0].cells.at(0).width;
  const double rowHeight = page.rows[0].height;
  ASSERT_GT(cellWidth, 0);
  int mismatches = 0;
  for (int row = 1; row <= 25; ++row) {
    const BrowserRow& laid = page.rows[row - 1];
    ASSERT_EQ(laid.cells.size(), 80u) << "row " << row;
    // Rows stack at one height; every cell is as wide as the first and starts
    // where the one before it ends, whatever glyph the font drew in it (the
    // browser rounds positions to a 64th of a pixel, so they drift by less
    // than a pixel across the row).
    EXPECT_NEAR(laid.top - page.rows[0].top, (row - 1) * rowHeight, 0.5) << "row " << row;
    std::string browserText, terminalText;
    for (int col = 1; col <= 80; ++col) {
      const BrowserCell& cell = laid.cells[col - 1];
      SeenCell seen = CellSeen(terminal, col, row);
      browserText += cell.glyph;
      terminalText += seen.glyph;
      EXPECT_NEAR(cell.width, cellWidth, 0.01) << col << "," << row;
      double expectedLeft = col == 1 ? 0 : laid.cells[col - 2].left + laid.cells[col - 2].width;
      EXPECT_NEAR(cell.left, expectedLeft, 0.1) << col << "," << row;
      int fg = seen.pcColor < 0 ? 7 : seen.pcColor;
      int bg = seen.pcBackground < 0 ? 0 : seen.pcBackground;
      if ((cell.fg != fg || cell.bg != bg) && ++mismatches <= 10) {
        ADD_FAILURE() << "cell " << col << "," << row << " '" << cell.glyph << "': the browser "
                      << cell.fg << "/" << cell.bg << ", the terminal " << fg << "/" << bg;
      }
    }
    EXPECT_NEAR(laid.cells[79].left, 79 * cellWidth, 1.0) << "row " << row;
    EXPECT_EQ(browserText, terminalText) << "row " << row;
  }
}

// With no DOS font installed (this machine has DejaVu only), block characters
// of adjacent rows must still touch: the page's embedded cell font fills each
// row's whole height, so a column of full blocks is one unbroken bar.
TEST(WallPageInBrowser, FullBlocksOfAdjacentRowsTouch) {
  const std::string screen = "\x1b[0m\x1b[2J\x1b[1;31m\x1b[2;5H\xDB\x1b[3;5H\xDB\x1b[4;5H\xDB";
  TestBoard board = MakeTestBoard("page-blocks", 38400, screen, WallBytes({}));
  ProgramRun html = RunProgramToEnd(VLTWALL_PATH, {"html", "wall.html"}, board.folder, kTimeoutMs);
  ASSERT_EQ(html.code, 0) << html.err;
  ProgramRun browser = RunProgramToEnd(
      NODE_PATH, {PAGE_COLUMN_SCRIPT, board.folder + "/wall.html", "5", "2", "4"}, board.folder,
      kTimeoutMs);
  ASSERT_EQ(browser.code, 0) << browser.err;
  std::istringstream in(browser.out);
  int pixels = 0;
  for (std::string kind; in >> kind;) {
    int y = 0, r = 0, g = 0, b = 0;
    in >> y >> r >> g >> b;
    ++pixels;
    EXPECT_EQ(PaletteIndex(r, g, b), 12) << "pixel row " << y << ": " << r << "," << g << "," << b;
  }
  EXPECT_EQ(pixels, 48);  // three rows of 16 pixels
}
