// The terminal settings a program changed, kept to be put back on the way
// out, the same on every system whatever a terminal and its settings are
// there: the first settings seen for a terminal are the ones kept, and the
// last remembered goes back first, so where two handles are one terminal the
// settings found before either changed it are the ones left. Nothing here
// allocates or locks: the way out may be a signal's.
#pragma once

#include <array>

template <typename Terminal, typename Settings>
struct RestoreTable {
  struct Entry {
    Terminal terminal{};
    Settings settings{};
    bool needsRestore = false;
  };
  // Standard input and a terminal caller's line are all either program
  // changes; a few spare places cost nothing.
  std::array<Entry, 4> entries{};
};

// Keeps `settings` for `terminal` unless that terminal's are kept already;
// with no place left, the terminal is not put back.
template <typename Terminal, typename Settings>
void RememberToRestore(RestoreTable<Terminal, Settings>& table, Terminal terminal,
                       const Settings& settings) {
  typename RestoreTable<Terminal, Settings>::Entry* free = nullptr;
  for (auto& entry : table.entries) {
    if (entry.needsRestore && entry.terminal == terminal) return;
    if (!entry.needsRestore && free == nullptr) free = &entry;
  }
  if (free == nullptr) return;
  *free = {terminal, settings, true};
}

// The next terminal to put back, taken off the table, or null when none is
// left: each comes out once, the last remembered first.
template <typename Terminal, typename Settings>
const typename RestoreTable<Terminal, Settings>::Entry* NextToRestore(
    RestoreTable<Terminal, Settings>& table) {
  for (auto entry = table.entries.rbegin(); entry != table.entries.rend(); ++entry) {
    if (!entry->needsRestore) continue;
    entry->needsRestore = false;
    return &*entry;
  }
  return nullptr;
}
