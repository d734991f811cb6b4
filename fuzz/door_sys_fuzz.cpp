// DOOR.SYS as any text: a call (name, handle, node, time left) or the line that
// is missing, told to the sysop.
#include <string_view>

#include "door/console/door_sys.h"
#include "door/console/drop_file_formats.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DropFileParse parse = ParseDoorSys(text);
  if (parse.ok) {
    Require(parse.call.userName.text.size() <= kShortStringMax, "name fits a short string");
    Require(parse.call.userHandle.text.size() <= kShortStringMax, "handle fits a short string");
    Require(!parse.call.userHandle.text.empty() || parse.call.userName.text.empty() ||
                parse.call.userHandle.text == parse.call.userName.text,
            "a missing handle is the name");
  } else {
    Require(parse.badLine >= 1 && parse.badLine <= 10, "a missing line among the first ten");
    Require(!parse.problem.empty(), "the problem is told");
  }
  FormatNamedBy(text);
  return 0;
}
