// DOOR32.SYS as any text: either a call the door can take or the line that
// is wrong, told to the sysop; the host named on line 4 picks a row of the
// host facts or none, and line 9 becomes seconds in the host's unit.
#include <optional>
#include <string_view>

#include "door/console/door32.h"
#include "door/console/drop_file_formats.h"
#include "door/console/host_facts.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DropFileParse parse = ParseDoor32(text);
  if (parse.ok) {
    Require(static_cast<int>(parse.call.commType) <= 2, "comm type 0, 1 or 2");
    Require(parse.call.userName.text.size() <= kShortStringMax, "name fits a short string");
    Require(parse.call.userHandle.text.size() <= kShortStringMax, "handle fits a short string");
    HostFacts facts = FactsForHost(parse.call.hostName);
    Require(facts.name.empty() || parse.call.hostName.size() >= facts.name.size(),
            "a host's row is picked only by a line that holds its name");
    std::optional<long long> seconds = SecondsLeft(facts, parse.call.minutesLeft);
    Require(seconds.has_value() == parse.call.minutesLeft.has_value(), "time left kept or none");
  } else {
    Require(parse.badLine >= 1 && parse.badLine <= 7, "a bad line among the first seven");
    Require(!parse.problem.empty(), "the problem is told");
  }
  FormatNamedBy(text);
  return 0;
}
