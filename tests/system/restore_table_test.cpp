// The terminal settings kept for the way out: the first seen for a terminal
// is what goes back, the last remembered goes back first, each once, and a
// full table drops what does not fit rather than what it holds.
#include "system/restore_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Table = RestoreTable<int, std::string>;

std::vector<std::pair<int, std::string>> Drain(Table& table) {
  std::vector<std::pair<int, std::string>> out;
  while (const auto* entry = NextToRestore(table)) out.emplace_back(entry->terminal, entry->settings);
  return out;
}

TEST(RestoreTable, FirstSettingsOfEachTerminalGoBackLastRememberedFirst) {
  Table table;
  RememberToRestore(table, 0, std::string("cooked"));
  RememberToRestore(table, 5, std::string("line mode"));
  RememberToRestore(table, 0, std::string("raw"));  // changed by the program: not what was found
  using Out = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(Drain(table), (Out{{5, "line mode"}, {0, "cooked"}}));
  EXPECT_EQ(Drain(table), Out{});  // a second way out puts nothing back again

  // Once put back, a terminal is remembered afresh.
  RememberToRestore(table, 0, std::string("again"));
  EXPECT_EQ(Drain(table), (Out{{0, "again"}}));
}

TEST(RestoreTable, AFullTableKeepsWhatItHolds) {
  Table table;
  for (int fd = 0; fd < 6; ++fd) RememberToRestore(table, fd, std::to_string(fd));
  using Out = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(Drain(table), (Out{{3, "3"}, {2, "2"}, {1, "1"}, {0, "0"}}));
}

}  // namespace
