// LINESCRN.ANS as any bytes under a wall of any bytes, made into the web page
// as vltwall and the door make it: the screen interpreter keeps its cursor
// and colours inside the screen and the palette, and the page has its 25 rows
// and no markup from the art or the wall.
#include <string>

#include "fuzz/fuzz_input.h"
#include "wallview/wall_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  LinerConfig config = ParseConfig(DefaultConfig());
  config.firstLinerCol = TakeByte(in);
  config.firstNameRow = TakeByte(in);
  LinerWall wall;
  wall.slots[0].text = MakeShortString(TakeBytes(in, TakeByte(in)));
  wall.slots[0].author = MakeShortString(TakeBytes(in, TakeByte(in)));
  std::string art = TakeRest(in);
  AnsiGrid screen = WallScreen(art, config, wall);
  Require(screen.col >= 0 && screen.col < kGridColumns && screen.row >= 0 &&
              screen.row < kGridRows,
          "the cursor left the screen");
  for (const GridCell& cell : screen.cells)
    Require(cell.fg < 16 && cell.bg < 16, "a colour outside the palette");
  std::string page = WallPageHtml(screen);
  std::size_t rows = 0, tags = 0;
  for (std::size_t at = page.find("<div class=\"row\">"); at != std::string::npos;
       at = page.find("<div class=\"row\">", at + 1))
    ++rows;
  for (char c : page) tags += c == '<';
  Require(rows == kGridRows, "not 25 rows");
  // The page's own tags only: 15 around the rows, 2 per row, 2 per run of one
  // colour (each run starts at a cell, so at most 80 a row).
  Require(tags <= 15 + kGridRows * (2 + 2 * kGridColumns), "markup from the art or the wall");
  return 0;
}
