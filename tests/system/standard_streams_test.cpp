// Standard streams a host left closed: held so that no file takes their
// numbers, while they still act closed for the keyboard, the screen and the
// line check. Each case runs in a child, as it closes the test's own streams.
#include "system/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "system/caller_line.h"
#include "system/sysop_keyboard.h"
#include "test_support.h"

namespace {

TEST(StandardStreams, ClosedOnesAreHeldAndStillActClosed) {
  EXPECT_EXIT(
      {
        close(0);
        close(1);
        HoldClosedStandardStreams();
        int file = open("/dev/zero", O_RDONLY);
        CHILD_REQUIRE(file > 2);  // a file opened now takes a number of its own
        CHILD_REQUIRE(write(1, "x", 1) < 0 && errno == EBADF);
        SysopKeyboard keyboard;
        OpenSysopKeyboard(keyboard, 0, TypedText::kAsTyped);
        CHILD_REQUIRE(keyboard.ended);
        CallerLine line;
        CHILD_REQUIRE(!OpenCallerLine(line, 0));  // port 0 needs input and output
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(StandardStreams, OnlyTheClosedOnesAreTouched) {
  EXPECT_EXIT(
      {
        int output = fcntl(1, F_GETFL);
        int errors = fcntl(2, F_GETFL);
        close(0);
        HoldClosedStandardStreams();
        CHILD_REQUIRE((fcntl(0, F_GETFL) & O_ACCMODE) == O_WRONLY);
        CHILD_REQUIRE(fcntl(1, F_GETFL) == output);
        CHILD_REQUIRE(fcntl(2, F_GETFL) == errors);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
