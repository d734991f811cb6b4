// EXITINFO.BBS and USERON.BBS as any bytes: the baud rate, the caller's name
// and handle taken from records the host may have filled with anything, and
// the call they make together.
#include <algorithm>
#include <array>
#include <cstring>

#include "door/console/ra_drop_files.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::array<uint8_t, kExitInfoRecordSize> exitInfo{};
  std::memcpy(exitInfo.data(), data, std::min(size, exitInfo.size()));
  ExitInfoFields fields = ParseExitInfo(exitInfo);
  Require(fields.baud == (exitInfo[0] | exitInfo[1] << 8), "baud is little-endian");
  Require(fields.userName.text.size() == exitInfo[241], "name as long as its length byte");

  // The handle's field runs to the record's end, 177 characters after its
  // length byte, whatever that byte claims.
  std::array<uint8_t, kUserOnRecordSize> userOn{};
  std::memcpy(userOn.data(), data, std::min(size, userOn.size()));
  ShortString handle = ParseUserOnHandle(userOn);
  Require(handle.text.size() == std::min<std::size_t>(userOn[36], kUserOnRecordSize - 37),
          "handle cut to the record");
  Require(std::equal(handle.text.begin(), handle.text.end(), userOn.begin() + 37,
                     [](char c, uint8_t b) { return static_cast<uint8_t>(c) == b; }),
          "handle is the record's bytes");

  DropFileCall call = RemoteAccessCall(fields, handle);
  Require(call.localCall == (fields.baud == 0), "a local call exactly when the baud rate is 0");
  Require(call.userName.text == fields.userName.text && call.userHandle.text == handle.text,
          "the call names the caller as the records do");
  return 0;
}
