// The wall's layout brought onto the caller's 80 x 25 screen: every element
// the door draws, at its configured place and with its configured length,
// must end inside the screen, or the terminal wraps and scrolls and the
// frame is wrecked. Pure: the record in, what was changed out.
#pragma once

#include <vector>

#include "common/liner_config.h"

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;

// Lengths first (a liner with its entry field's brackets fits 80 columns, a
// name too), then each position within what the element needs from there:
// the liners' and names' rows below the count, their columns before the
// lengths, the bar, the indicator, the prompts and the credits by their
// widths. Returns each change.
std::vector<SettingChange> FitLayoutOnScreen(LinerConfig& config);

// KeepTableRanges, then FitLayoutOnScreen: every value the door uses.
std::vector<SettingChange> FitDoorSettings(LinerConfig& config);

// "■ VLTLINER.CFG: linerCount 99 changed to 20 (the wall holds 1 to 20 liners)"
std::string SettingChangeText(const SettingChange& change);
