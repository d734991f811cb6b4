// Splitting what a telnet client sent into its option replies.
#include "tryout/telnet_replies.h"

namespace {

constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kSe = 0xF0;
constexpr unsigned char kDont = 0xFE;

unsigned char At(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

bool TakesAnOption(unsigned char command) {
  return command >= kTelnetWill && command <= kDont;
}

// The end of the subnegotiation whose IAC SB is at `i`, just past its IAC SE,
// or npos when it is not complete yet; its bytes after IAC SB go to `body`.
std::size_t SubnegotiationEnd(std::string_view bytes, std::size_t i, std::string& body) {
  for (std::size_t j = i + 2; j + 1 < bytes.size(); ++j) {
    if (At(bytes, j) != kIac) {
      body.push_back(bytes[j]);
      continue;
    }
    if (At(bytes, j + 1) == kSe) return j + 2;
    body.push_back(bytes[++j]);  // IAC IAC, or a stray command byte
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<TelnetReply> ReadTelnetReplies(std::string_view bytes) {
  std::vector<TelnetReply> replies;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (At(bytes, i) != kIac) continue;
    unsigned char command = At(bytes, i + 1);
    if (command == kIac) {
      ++i;
    } else if (TakesAnOption(command)) {
      if (i + 2 >= bytes.size()) break;
      replies.push_back({command, At(bytes, i + 2), {}});
      i += 2;
    } else if (command == kTelnetSb) {
      std::string body;
      std::size_t end = SubnegotiationEnd(bytes, i, body);
      if (end == std::string_view::npos) break;
      if (!body.empty()) replies.push_back({command, static_cast<unsigned char>(body[0]), body.substr(1)});
      i = end - 1;
    }
  }
  return replies;
}
