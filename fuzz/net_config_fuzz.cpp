// VLTNET.INI as any bytes: never a crash, and a file that is read holds the
// three keys every command needs, or its problem is named.
#include <string>

#include "ftn/net_config.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  NetConfigRead read = ParseNetConfig(TakeRest(in));
  Require(read.config.has_value() == read.problem.empty(), "a problem and a config, or neither");
  if (read.config) {
    Require(!read.config->area.empty() && !read.config->tag.empty(), "area or tag missing");
    Require(read.config->tag.size() <= kNetTagMax, "a tag past its limit");
    Require(read.config->address.zone != 0, "an address without zone");
  }
  return 0;
}
