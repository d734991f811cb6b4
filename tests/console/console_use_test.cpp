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
};

TEST(ConsoleUse, AutoTakesOnlyWhatIsTheSysopsAndTheOptionForcesEitherWay) {
  using S = ConsoleStream;
  const UseCase cases[] = {
      {ConsoleSetting::kAuto, S::kOwnTerminal, S::kOwnTerminal, true, true},  // at a terminal
      {ConsoleSetting::kAuto, S::kPipe, S::kPipe, true, true},                // a host's pipes
      {ConsoleSetting::kAuto, S::kOtherTerminal, S::kOtherTerminal, false, false},  // a daemon's
      {ConsoleSetting::kAuto, S::kNull, S::kNull, true, false},       // a service
      {ConsoleSetting::kAuto, S::kElsewhere, S::kElsewhere, true, false},  // a file or socket
      {ConsoleSetting::kOn, S::kOtherTerminal, S::kNull, true, true},
      {ConsoleSetting::kOff, S::kOwnTerminal, S::kOwnTerminal, false, false},
  };
  for (const UseCase& c : cases) {
    ConsoleUse use = ChooseConsoleUse(c.setting, c.input, c.output);
    EXPECT_EQ(use.keyboard, c.keyboard) << static_cast<int>(&c - cases);
    EXPECT_EQ(use.mirror, c.mirror) << static_cast<int>(&c - cases);
  }
}

}  // namespace
