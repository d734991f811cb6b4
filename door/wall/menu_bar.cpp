// The light bar: its bytes, its reaction to keys, and the loop that feeds it.
#include "door/wall/menu_bar.h"

#include "door/console/ansi.h"

namespace {

constexpr DoorKey kSpace = 32;

MenuSelection Other(MenuSelection selection) {
  return selection == kAddLiner ? kBackToBoard : kAddLiner;
}

// The selected item over the bar in the highlight colours.
std::string MenuHighlight(const LinerConfig& config, MenuSelection selection) {
  std::string highlight = AnsiColor(config.menuBarFg, config.menuBarBg);
  if (selection == kAddLiner) {
    highlight += AnsiGoto(config.menuBarCol, config.menuBarRow) + std::string(kAddItemText);
  } else {
    uint8_t col = static_cast<uint8_t>(config.menuBarCol + kBackItemOffset);
    highlight += AnsiGoto(col, config.menuBarRow) + std::string(kBackItemText);
  }
  return highlight;
}

}  // namespace

std::string MenuFrame(const LinerConfig& config, MenuSelection selection) {
  std::string frame = AnsiColor(config.menuBarFg, 0) +
                      AnsiGoto(config.menuBarCol, config.menuBarRow) + std::string(kMenuBarText);
  return frame + MenuHighlight(config, selection);
}

void MenuStep(MenuState& menu, DoorKey key) {
  // With two items, the next one and the previous one are the same: the other.
  if (key == kEnter) menu.chosen = true;
  if (key == kSpace || key == KEY_RIGHT || key == KEY_LEFT_UP)
    menu.selection = Other(menu.selection);
}

std::string HiddenBarSend(const LinerConfig& config) {
  return AnsiColor(0, 0) + AnsiGoto(config.menuBarCol, config.menuBarRow) +
         std::string(kMenuBarText);
}

MenuSelection RunMenuBar(DoorConsole& console, const LinerConfig& config) {
  MenuState menu;
  while (!menu.chosen) {
    SendText(console, MenuFrame(config, menu.selection));
    MenuStep(menu, ReadDoorKey(console));
  }
  return menu.selection;
}
