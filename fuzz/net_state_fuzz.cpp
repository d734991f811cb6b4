// VLTNET.STA and VLTNET.IDS as any bytes: never a crash, and what is read
// writes out and reads back the same, so a damaged record never grows into
// another one at the next save.
#include <string>

#include "fuzz/fuzz_input.h"
#include "vltnet/net_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::string text = TakeRest(in);
  NetState state = ParseNetState(text);
  NetState again = ParseNetState(NetStateText(state, "2026-12-26T00:00:00Z"));
  Require(again.historyOffset == state.historyOffset && again.packetSerial == state.packetSerial &&
              again.jamHighest == state.jamHighest && again.lastTossEnd == state.lastTossEnd,
          "a number changed in a rewrite");
  Require(again.lastError == state.lastError && again.lastPacket == state.lastPacket,
          "a text changed in a rewrite");
  SeenIds ids = ParseSeenIds(text);
  Require(ParseSeenIds(SeenIdsText(ids)) == ids, "the MSGIDs changed in a rewrite");
  return 0;
}
