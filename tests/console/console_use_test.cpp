// Which standard streams the door takes as the sysop's keyboard and screen.
#include "door/console/console_use.h"

#include <gtest/gtest.h>

namespace {

struct UseCase {
  ConsoleSetting setting;
  ConsoleStream input;
  ConsoleStream output;
  bool keyboard;
  bool mirror;
  bool copyVisit;
};

TEST(ConsoleUse, AutoTakesOnlyWhatIsTheSysopsAndTheOptionForcesEitherWay) {
  using S = ConsoleStream;
  const UseCase cases[] = {
      // at a terminal, a host's pipes, a daemon's terminal, a service, a file or socket
      {ConsoleSetting::kAuto, S::kOwnTerminal, S::kOwnTerminal, true, true, true},
      {ConsoleSetting::kAuto, S::kPipe, S::kPipe, true, true, true},
      {ConsoleSetting::kAuto, S::kOtherTerminal, S::kOtherTerminal, false, false, false},
      {ConsoleSetting::kAuto, S::kNull, S::kNull, true, false, false},
      {ConsoleSetting::kAuto, S::kElsewhere, S::kElsewhere, true, false, false},
      {ConsoleSetting::kOn, S::kOtherTerminal, S::kElsewhere, true, true, true},
      // The sysop's messages still go there, but the visit is not copied.
      {ConsoleSetting::kOn, S::kOtherTerminal, S::kNull, true, true, false},
      {ConsoleSetting::kOff, S::kOwnTerminal, S::kOwnTerminal, false, false, false},
  };
  for (const UseCase& c : cases) {
    ConsoleUse use = ChooseConsoleUse(c.setting, c.input, c.output);
    EXPECT_EQ(use.keyboard, c.keyboard) << static_cast<int>(&c - cases);
    EXPECT_EQ(use.mirror, c.mirror) << static_cast<int>(&c - cases);
    EXPECT_EQ(use.copyVisit, c.copyVisit) << static_cast<int>(&c - cases);
  }
}

}  // namespace
