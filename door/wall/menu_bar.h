// The two-item light bar, "ADD A LiNER" or "BACK TO DA BOARD": its bytes, its
// steps, and the loop that runs it until the caller picks an item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/liner_config.h"
#include "door/console/door_key.h"

inline constexpr std::string_view kMenuBarText = "ADD A LiNER   BACK TO DA BOARD";
inline constexpr std::string_view kAddItemText = "ADD A LiNER";
inline constexpr std::string_view kBackItemText = "BACK TO DA BOARD";
inline constexpr int kBackItemOffset = 14;  // columns from the bar's start to the second item

enum MenuSelection : uint8_t { kAddLiner = 1, kBackToBoard = 2 };

struct MenuState {
  MenuSelection selection = kAddLiner;
  bool chosen = false;  // Enter was pressed
};

// The bar, then the selected item over it in the highlight colours: one
// frame, written once each time the selection is shown.
std::string MenuFrame(const LinerConfig& config, MenuSelection selection);

// Enter chooses; space and the right key move on, the left/up key back, both
// wrapping; anything else changes nothing.
void MenuStep(MenuState& menu, DoorKey key);

// The bar drawn again in black on black.
std::string HiddenBarSend(const LinerConfig& config);

// Shows the bar and moves it with the caller's keys until Enter picks an item.
MenuSelection RunMenuBar(DoorConsole& console, const LinerConfig& config);
