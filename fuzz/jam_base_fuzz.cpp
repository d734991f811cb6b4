// A JAM base as any bytes (two lengths, then the .jhr, the .jdt and the
// .jdx), read as vltnet import reads it and every message then read as the
// wall's: never a crash or a read past an end, no text longer than the .jdt,
// and every liner taken within what a wall slot holds.
#include <string>

#include "ftn/jam_base.h"
#include "ftn/le_bytes.h"
#include "ftn/net_message.h"
#include "fuzz/fuzz_input.h"

namespace {

std::size_t TakeLength(FuzzInput& in) {
  std::size_t low = TakeByte(in);
  return low | (static_cast<std::size_t>(TakeByte(in)) << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::size_t headersSize = TakeLength(in);
  std::size_t textsSize = TakeLength(in);
  std::string headers = TakeBytes(in, headersSize);
  std::string texts = TakeBytes(in, textsSize);
  std::string index = TakeRest(in);
  JamRead read = ReadJamBase(JamFiles{BytesOf(headers), BytesOf(texts), BytesOf(index)});
  Require(read.messages.size() <= index.size() / kJamIndexEntrySize, "more messages than index entries");
  for (const JamMessage& message : read.messages) {
    Require(message.text.size() <= texts.size(), "a text longer than the .jdt");
    Require((message.attribute & kJamDeleted) == 0, "a deleted message read");
    EchoReceived received{JamSubfieldText(message, kJamSenderName), std::nullopt,
                          JamSubfieldText(message, kJamMsgid), message.text, {}};
    std::string origin = JamSubfieldText(message, kJamOriginAddress);
    if (!origin.empty()) received.originAddress = ParseFtnAddress(origin);
    for (const JamSubfield& field : message.subfields) {
      if (field.id == kJamKludge) received.kludges.push_back(field.data);
    }
    NetItem item = ReadNetItem(received);
    if (item.kind == NetItem::kLiner) {
      Require(!item.liner.text.empty() && item.liner.text.size() <= kNetTextMax, "a liner the wall cannot hold");
      Require(!item.liner.tag.empty(), "a liner without its board's tag");
    }
    if (item.kind == NetItem::kRefused) Require(!item.problem.empty(), "a refusal without a reason");
  }
  return 0;
}
