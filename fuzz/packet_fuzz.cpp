// A packet as any bytes, read as the tests and the checks read one: never a
// crash or a read past its end, and whatever was read builds a packet that
// reads back the same.
#include <string>

#include "ftn/le_bytes.h"
#include "ftn/packet.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::string bytes = TakeRest(in);
  PacketRead read = ReadPacket(BytesOf(bytes));
  Require(read.problem.empty() || !bytes.empty() || read.packet.messages.empty(), "messages from nothing");
  PacketRead again = ReadPacket(BytesOf(BuildPacket(read.packet)));
  Require(again.problem.empty(), "a built packet that does not read back");
  Require(again.packet.messages.size() == read.packet.messages.size(), "messages lost in a rebuild");
  for (std::size_t i = 0; i < again.packet.messages.size(); ++i) {
    Require(again.packet.messages[i].text == read.packet.messages[i].text, "a text changed in a rebuild");
    Require(again.packet.messages[i].fromName == read.packet.messages[i].fromName, "a name changed");
  }
  return 0;
}
