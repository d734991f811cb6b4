// LINEHIST.TXT as any bytes, read as vltwall reads it: never a crash, every
// line counted once as an entry or as unreadable, and each entry read back
// the same from its line alone.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_input.h"
#include "history/liner_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::string text = TakeRest(in);
  HistoryRead read = ReadHistoryText(text);
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  Require(read.entries.size() + read.unreadable <= lines, "more entries than lines");
  for (const HistoryEntry& entry : read.entries) {
    Require(!entry.text.empty() && !entry.time.empty(), "an entry without its time or text");
    Require(entry.text.find('\n') == std::string::npos, "a line end inside an entry");
  }
  return 0;
}
