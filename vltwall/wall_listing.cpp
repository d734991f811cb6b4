// Building vltwall's lines. Colours are sent as SGR 30-37 and 90-97, so a
// bright colour is bright without turning the font bold.
#include "vltwall/wall_listing.h"

#include <algorithm>
#include <array>

#include "portable/cp437.h"
#include "wallview/wall_cells.h"

namespace {

// PC palette colours 0-7 as ANSI colour digits.
constexpr std::array<char, 8> kPcToAnsiDigit = {'0', '4', '2', '6', '1', '5', '3', '7'};
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::size_t kWidestName = 30;

std::string Sgr(uint8_t colour) {
  std::string sgr = colour >= 8 ? "\x1b[0;9" : "\x1b[0;3";
  sgr += kPcToAnsiDigit[colour & 7];
  return sgr + "m";
}

std::string Shown(char c) {
  return std::string(Cp437Glyph(static_cast<unsigned char>(c), true));
}

std::string NameText(const LinerConfig& config, const std::string& name, bool colours) {
  std::string text;
  int last = -1;
  for (char c : name) {
    uint8_t colour = NameColor(config, c);
    if (colours && colour != last) text += Sgr(colour);
    last = colour;
    text += Shown(c);
  }
  return text;
}

std::string LinerText(const LinerConfig& config, const std::string& liner, bool colours) {
  std::string text;
  int last = -1;
  for (const WallCell& cell : LinerTextCells(liner, config.startColor, 0, 0)) {
    if (colours && cell.colour != last) text += Sgr(cell.colour);
    last = cell.colour;
    text += Shown(cell.ch);
  }
  return text;
}

std::string Padded(std::string text, std::size_t columns, std::size_t width) {
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

std::string SlotNumber(std::size_t n) {
  std::string number = std::to_string(n);
  return std::string(3 - number.size(), ' ') + number;
}

}  // namespace

std::string WallListing(const LinerConfig& config, const LinerWall& wall, bool colours) {
  std::size_t width = 6;
  for (const LinerSlot& slot : wall.slots) width = std::max(width, slot.author.text.size());
  width = std::min(width, kWidestName);
  std::string listing = Padded("slot  author", 12, width + 5) + "  liner\n";
  for (std::size_t n = 1; n <= kWallSlots; ++n) {
    const LinerSlot& slot = wall.slots[n - 1];
    std::string line = SlotNumber(n) + "  ";
    line += Padded(NameText(config, slot.author.text, colours), slot.author.text.size(), width);
    if (colours) line += kReset;
    line += "  ";
    line += slot.text.text.empty() ? "(empty)" : LinerText(config, slot.text.text, colours);
    if (colours) line += kReset;
    if (n > ShownSlots(config.linerCount)) line += "  (hidden)";
    listing += line + "\n";
  }
  return listing;
}

std::string HistoryListingLine(const HistoryEntry& entry) {
  std::string text;
  for (std::size_t i = 0; i < entry.text.size(); ++i) {
    std::string_view rest = std::string_view(entry.text).substr(i);
    if (rest.starts_with("\xC2\xAB") || rest.starts_with("\xC2\xBB")) {
      ++i;  // a colour code, which takes no place on the wall
      continue;
    }
    text += entry.text[i];
  }
  if (!entry.event.empty()) {
    return entry.time + "  " + entry.event + ": " + entry.author + "  " + text + "\n";
  }
  if (!entry.origin.empty()) {
    return entry.time + "  from " + entry.origin + "  " + entry.author + "  " + text + "\n";
  }
  std::string line = entry.time + "  node " + (entry.node.empty() ? "-" : entry.node) + "  " +
                     entry.caller;
  if (entry.signedAs != "handle") line += " (" + entry.signedAs + ": " + entry.author + ")";
  return line + "  " + text + "\n";
}
