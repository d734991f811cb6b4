// Fitting the layout: one row per value, each with the range the door's
// drawing gives it once the values before it are settled.
#include "door/wall/layout_fit.h"

#include <algorithm>
#include <string>

#include "common/setting_meanings.h"
#include "door/wall/liner_editor.h"
#include "door/wall/menu_bar.h"
#include "door/wall/prompt_frames.h"

namespace {

struct Fit {
  std::size_t field;
  uint8_t* value;
  int low;
  int high;
  const char* reason;
};

int Width(std::string_view text) {
  return static_cast<int>(text.size());
}

// The last column an element of `width` cells may start at.
int LastStart(std::string_view text) {
  return kScreenCols - Width(text) + 1;
}

void Apply(const Fit& fit, std::vector<SettingChange>& changes) {
  int kept = std::clamp<int>(*fit.value, fit.low, std::max(fit.low, fit.high));
  if (kept == *fit.value) return;
  changes.push_back({fit.field, *fit.value, kept, fit.reason});
  *fit.value = static_cast<uint8_t>(kept);
}

}  // namespace

std::vector<SettingChange> FitLayoutOnScreen(LinerConfig& c) {
  std::vector<SettingChange> changes;
  // The entry field's "[" sits before its first cell and "]" after its last.
  const Fit lengths[] = {
      {kMaxLinerLength, &c.maxLinerLength, 0, kScreenCols - 2,
       "a liner with its entry field's brackets fits 80 columns"},
      {kMaxNameLength, &c.maxNameLength, 0, kScreenCols, "a name fits 80 columns"},
  };
  for (const Fit& fit : lengths) Apply(fit, changes);
  // Liner n is on row firstLinerRow + n, its k-th character at column
  // firstLinerCol + k; the erase after a save clears one more cell.
  const int shown = c.linerCount;
  const Fit places[] = {
      {kFirstLinerRow, &c.firstLinerRow, 0, kScreenRows - shown,
       "the last liner would pass row 25"},
      {kFirstLinerCol, &c.firstLinerCol, 0, kScreenCols - c.maxLinerLength,
       "a liner of maxLinerLength would pass column 80"},
      {kFirstNameRow, &c.firstNameRow, 0, kScreenRows - shown, "the last name would pass row 25"},
      {kFirstNameCol, &c.firstNameCol, 0, kScreenCols - c.maxNameLength,
       "a name of maxNameLength would pass column 80"},
      {kMenuBarRow, &c.menuBarRow, 1, kScreenRows, "rows are 1 to 25"},
      {kMenuBarCol, &c.menuBarCol, 1, LastStart(kMenuBarText), "the menu bar would pass column 80"},
      {kColorLabelRow, &c.colorLabelRow, 1, kScreenRows, "rows are 1 to 25"},
      {kColorLabelCol, &c.colorLabelCol, 1, LastStart(kColorLabelText),
       "the colour indicator would pass column 80"},
      {kNewLineRow, &c.newLineRow, 1, kScreenRows, "rows are 1 to 25"},
      {kNewLineCol, &c.newLineCol, 2, kScreenCols - c.maxLinerLength,
       "the entry field and its brackets would leave columns 1 to 80"},
      {kSavePromptRow, &c.savePromptRow, 1, kScreenRows, "rows are 1 to 25"},
      {kSavePromptCol, &c.savePromptCol, 1, LastStart(kSavePromptText),
       "the save question would pass column 80"},
      {kAuthorPromptRow, &c.authorPromptRow, 1, kScreenRows, "rows are 1 to 25"},
      {kAuthorPromptCol, &c.authorPromptCol, 1, LastStart(kAuthorPromptText),
       "the signature question would pass column 80"},
      {kCreditsRow, &c.creditsRow, 1, kScreenRows, "rows are 1 to 25"},
      {kCreditsCol, &c.creditsCol, 1, LastStart(kCreditsText), "the credits would pass column 80"},
  };
  for (const Fit& fit : places) Apply(fit, changes);
  return changes;
}

std::vector<SettingChange> FitDoorSettings(LinerConfig& config) {
  std::vector<SettingChange> changes = KeepTableRanges(config);
  for (SettingChange& change : FitLayoutOnScreen(config)) changes.push_back(std::move(change));
  return changes;
}

std::string SettingChangeText(const SettingChange& change) {
  return "\xFE VLTLINER.CFG: " + std::string(kSettingMeanings[change.field].name) + " " +
         std::to_string(change.from) + " changed to " + std::to_string(change.to) + " (" +
         change.reason + ")";
}
