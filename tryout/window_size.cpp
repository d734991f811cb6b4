// Reading a telnet client's window size from the bytes it sent.
#include "tryout/window_size.h"

#include "tryout/telnet_replies.h"

namespace {

constexpr unsigned char kWindowSize = 0x1F;
constexpr std::size_t kSizeBytes = 4;

int Word(const std::string& bytes, std::size_t at) {
  return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

}  // namespace

WindowSizeOffer ReadWindowSizeOffer(std::string_view bytes) {
  WindowSizeOffer offer;
  for (const TelnetReply& reply : ReadTelnetReplies(bytes)) {
    if (reply.option != kWindowSize) continue;
    if (reply.command == kTelnetWill) offer.offered = true;
    if (reply.command == kTelnetSb && reply.body.size() == kSizeBytes) {
      offer.size = WindowSize{Word(reply.body, 0), Word(reply.body, 2)};
    }
  }
  return offer;
}
