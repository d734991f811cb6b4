// What a telnet client sends the try-out host, as any bytes: reading its
// terminal type and its window size never fails, an answer found in what has
// arrived so far stays the answer however much more arrives, and an offer to
// tell the size is never taken back.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_input.h"
#include "tryout/terminal_type.h"
#include "tryout/window_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::size_t cut = TakeByte(in);
  std::string bytes = TakeRest(in);
  cut = std::min(cut, bytes.size());
  TerminalTypeAnswer early = ReadTerminalTypeAnswer(std::string_view(bytes).substr(0, cut));
  TerminalTypeAnswer late = ReadTerminalTypeAnswer(bytes);
  if (early.name) Require(late.name == early.name, "a later byte changed the answer");
  Require(!early.willTell || late.willTell, "a later byte took the yes back");
  Require(!early.refused || late.refused, "a later byte took the no back");
  if (late.name) {
    Require(late.name->size() < bytes.size(), "the name comes from the bytes");
    std::string shown = ShownTerminalName(*late.name);
    for (char c : shown) Require(c > ' ' && c < 127, "only printable characters are shown");
    CharsetForTerminal(late.name);
  }
  WindowSizeOffer offeredEarly = ReadWindowSizeOffer(std::string_view(bytes).substr(0, cut));
  WindowSizeOffer offered = ReadWindowSizeOffer(bytes);
  Require(!offeredEarly.offered || offered.offered, "a later byte took the offer back");
  Require(!offeredEarly.size || offered.size, "a later byte took the size back");
  if (offered.size) {
    Require(offered.size->columns >= 0 && offered.size->columns <= 0xFFFF, "16-bit width");
    Require(offered.size->rows >= 0 && offered.size->rows <= 0xFFFF, "16-bit height");
  }
  return 0;
}
