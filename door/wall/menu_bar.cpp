// The light bar and the visit's one interaction built on it.
#include "door/wall/menu_bar.h"

#include "door/console/ansi.h"
#include "door/wall/door_state.h"
#include "door/wall/liner_editor.h"
#include "door/wall/save_dialog.h"
#include "door/wall/wall_render.h"
#include "store/wall_file.h"

namespace {

constexpr DoorKey kEnter = 13;
constexpr DoorKey kSpace = 32;

MenuSelection Other(MenuSelection selection) {
  return selection == kAddLiner ? kBackToBoard : kAddLiner;
}

MenuState RunLightBar(DoorState& state) {
  MenuState menu;
  while (!menu.chosen) {
    for (const std::string& send : MenuSends(state.config, menu.selection))
      SendText(state.console, send);
    MenuStep(menu, ReadDoorKey(state.console));
  }
  return menu;
}

}  // namespace

std::vector<std::string> MenuSends(const LinerConfig& config, MenuSelection selection) {
  std::string bar = AnsiColor(config.menuBarFg, 0) +
                    AnsiGoto(config.menuBarCol, config.menuBarRow) + std::string(kMenuBarText);
  std::string highlight = AnsiColor(config.menuBarFg, config.menuBarBg);
  if (selection == kAddLiner) {
    highlight += AnsiGoto(config.menuBarCol, config.menuBarRow) + std::string(kAddItemText);
  } else {
    uint8_t col = static_cast<uint8_t>(config.menuBarCol + kBackItemOffset);
    highlight += AnsiGoto(col, config.menuBarRow) + std::string(kBackItemText);
  }
  return {bar, highlight};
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

void RunMenu(DoorState& state) {
  if (RunLightBar(state).selection == kBackToBoard) {
    SendText(state.console, HiddenBarSend(state.config));
    return;
  }
  RunEditor(state);
  AskToSave(state);
  if (SaveNewLiner(state.config, state.wall, {state.newLinerText, state.newLinerAuthor}))
    RedrawAfterSave(state);
}
