// The table of hosts whose DOOR32.SYS differs from the format, and its lookup.
#include "door/console/host_facts.h"

#include "portable/ascii_case.h"

namespace {

// WWIV on Linux writes comm type 0 with its raw telnet socket on line 2, and
// seconds on line 9. Synchronet's passthru socket reaches the door decoded.
constexpr HostFacts kHostFacts[] = {
    {"WWIV", TimeLeftUnit::kSeconds, AutoTelnet::kOn},
    {"Synchronet", TimeLeftUnit::kMinutes, AutoTelnet::kOff},
};

constexpr long long kSecondsPerMinute = 60;

bool IsLetterOrDigit(char c) {
  char lower = AsciiLower(c);
  return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9');
}

// True when `word` stands in `text` with no letter or digit joined to it.
bool HasWord(std::string_view text, std::string_view word) {
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (!SameIgnoringAsciiCase(text.substr(at, word.size()), word)) continue;
    bool startsWord = at == 0 || !IsLetterOrDigit(text[at - 1]);
    std::size_t end = at + word.size();
    bool endsWord = end == text.size() || !IsLetterOrDigit(text[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace

HostFacts FactsForHost(std::string_view hostName) {
  for (const HostFacts& facts : kHostFacts) {
    if (HasWord(hostName, facts.name)) return facts;
  }
  return HostFacts{};
}

std::optional<long long> SecondsLeft(const HostFacts& facts, std::optional<int> line9) {
  if (!line9) return std::nullopt;
  return facts.timeLeft == TimeLeftUnit::kSeconds ? *line9 : *line9 * kSecondsPerMinute;
}
