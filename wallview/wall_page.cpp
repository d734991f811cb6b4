// Building the page. Runs of cells in one colour pair share a span; the
// palette, the embedded cell font and the font stack live in the page's own
// style sheet.
#include "wallview/wall_page.h"

#include <array>

#include "portable/cp437.h"
#include "wallview/art_charset.h"
#include "wallview/page_font.h"
#include "wallview/background_lines.h"
#include "wallview/wall_cells.h"

namespace {

// The PC's text palette as the VGA drew it.
constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// The page's own cell font comes first: it is embedded, has every CP437
// glyph at 8 x 16 and fills the row's height, so it needs nothing installed.
// The rest only stand in should a browser refuse embedded fonts.
constexpr std::string_view kFontStack =
    "\"Veltrin Cells\", \"Px437 IBM VGA 8x16\", \"Perfect DOS VGA 437\", "
    "\"DejaVu Sans Mono\", \"Liberation Mono\", \"Courier New\", monospace";

std::string FontFace() {
  return "@font-face{font-family:\"Veltrin Cells\";src:url(data:font/woff;base64," +
         std::string(PageFontWoffBase64()) + ") format(\"woff\")}\n";
}

std::string StyleSheet() {
  std::string css = FontFace() + "body{margin:0;padding:1em;background:#000}\n";
  css += ".screen{display:inline-block;font-family:" + std::string(kFontStack) +
         ";font-size:16px;line-height:1;color:#aaaaaa;background:#000}\n";
  css += ".row{height:1em;white-space:pre}\n";
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    css += ".f" + std::to_string(i) + "{color:" + std::string(kPalette[i]) + "}";
    css += ".b" + std::to_string(i) + "{background:" + std::string(kPalette[i]) + "}\n";
  }
  return css;
}

// A cell's character as page text: HTML's own characters escaped, the rest
// as the Unicode of the CP437 glyph (control bytes never reach a cell).
std::string CellText(uint8_t ch) {
  switch (ch) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case 255: return "&nbsp;";  // CP437's no-break space, which HTML would fold
    default: return std::string(Cp437Glyph(ch, true));
  }
}

std::string RowHtml(const AnsiGrid& screen, int row) {
  std::string html = "<div class=\"row\">";
  int col = 1;
  while (col <= kGridColumns) {
    const GridCell& first = screen.At(col, row);
    html += "<span class=\"f" + std::to_string(first.fg) + " b" + std::to_string(first.bg) + "\">";
    for (; col <= kGridColumns; ++col) {
      const GridCell& cell = screen.At(col, row);
      if (cell.fg != first.fg || cell.bg != first.bg) break;
      html += CellText(cell.ch);
    }
    html += "</span>";
  }
  return html + "</div>\n";
}

}  // namespace

AnsiGrid WallScreen(std::string_view background, const LinerConfig& config, LinerWall wall) {
  AnsiGrid screen;
  BackgroundSplitter splitter;
  const std::string art = ArtAsCp437(background);  // UTF-8 art shown as the door sends it
  for (const std::string& line : SplitBackground(splitter, art)) FeedAnsi(screen, line);
  for (const std::string& line : FinishBackground(splitter)) FeedAnsi(screen, line);
  TruncateShownNames(wall, config.linerCount, config.maxNameLength);
  for (const WallCell& cell : NameCells(config, wall))
    DrawCellAt(screen, cell.col, cell.row, static_cast<uint8_t>(cell.ch), cell.colour);
  for (const WallCell& cell : LinerCells(config, wall))
    DrawCellAt(screen, cell.col, cell.row, static_cast<uint8_t>(cell.ch), cell.colour);
  return screen;
}

std::string WallPageHtml(const AnsiGrid& screen) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width\">\n"
      "<title>One-liner wall</title>\n<style>\n";
  html += StyleSheet();
  html += "</style>\n</head>\n<body>\n<div class=\"screen\">\n";
  for (int row = 1; row <= kGridRows; ++row) html += RowHtml(screen, row);
  html += "</div>\n</body>\n</html>\n";
  return html;
}
