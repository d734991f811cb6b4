// The layout brought onto 80 x 25: the defaults untouched, and the values
// that depend on each other (a length and the column it starts at) settled in
// the right order.
#include "door/wall/layout_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  const char* name;
  std::vector<std::pair<std::size_t, const char*>> set;
  std::vector<std::pair<std::size_t, int>> changed;  // field, value used; nothing else changes
};

}  // namespace

TEST(LayoutFit, BringsEachElementOntoTheScreenAndSaysWhatItChanged) {
  const FitCase cases[] = {
      {"the defaults", {}, {}},
      {"a wall of 20 at the bottom",
       {{kLinerCount, "20"}, {kFirstLinerRow, "5"}, {kFirstNameRow, "5"}},
       {}},
      {"too many liners, too low",
       {{kLinerCount, "99"}, {kFirstLinerRow, "40"}},
       {{kLinerCount, 20}, {kFirstLinerRow, 5}, {kFirstNameRow, 5}}},
      // The length is cut to what fits first; the columns then move left for it.
      {"a liner longer than the screen",
       {{kMaxLinerLength, "200"}},
       {{kMaxLinerLength, 78}, {kFirstLinerCol, 2}, {kNewLineCol, 2}}},
      {"names running off the right", {{kFirstNameCol, "70"}}, {{kFirstNameCol, 60}}},
      {"prompts past column 80",
       {{kSavePromptCol, "70"}, {kAuthorPromptCol, "60"}, {kCreditsCol, "40"}, {kMenuBarCol, "52"}},
       {{kMenuBarCol, 51}, {kSavePromptCol, 60}, {kAuthorPromptCol, 50}, {kCreditsCol, 33}}},
      {"rows 0 and past 25",
       {{kMenuBarRow, "0"}, {kCreditsRow, "26"}, {kNewLineRow, "255"}},
       {{kMenuBarRow, 1}, {kNewLineRow, 25}, {kCreditsRow, 25}}},
      {"colours outside the palette",
       {{kStartColor, "31"}, {kMenuBarBg, "9"}, {kNameUpperColor, "16"}},
       {{kMenuBarBg, 7}, {kNameUpperColor, 15}, {kStartColor, 15}}},
  };
  for (const FitCase& c : cases) {
    ConfigRecord record = DefaultConfig();
    for (auto [field, text] : c.set) SetConfigField(record, field, MakeShortString(text));
    LinerConfig config = ParseConfigAsTyped(record);
    std::vector<SettingChange> changes = FitDoorSettings(config);
    ASSERT_EQ(changes.size(), c.changed.size()) << c.name;
    for (std::size_t i = 0; i < changes.size(); ++i) {
      EXPECT_EQ(changes[i].field, c.changed[i].first) << c.name;
      EXPECT_EQ(changes[i].to, c.changed[i].second) << c.name;
    }
    // What is said is the whole change: fitting again changes nothing more.
    EXPECT_TRUE(FitDoorSettings(config).empty()) << c.name;
  }
}
