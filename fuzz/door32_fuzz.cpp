// DOOR32.SYS as any text: either a call the door can take or the line that
// is wrong, told to the sysop.
#include <string_view>

#include "door/console/door32.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Door32Parse parse = ParseDoor32(text);
  if (parse.ok) {
    Require(static_cast<int>(parse.call.commType) <= 2, "comm type 0, 1 or 2");
    Require(parse.call.userName.text.size() <= kShortStringMax, "name fits a short string");
    Require(parse.call.userHandle.text.size() <= kShortStringMax, "handle fits a short string");
  } else {
    Require(parse.badLine >= 1 && parse.badLine <= 7, "a bad line among the first seven");
    Require(!parse.problem.empty(), "the problem is told");
  }
  NamesDoor32File(text);
  return 0;
}
