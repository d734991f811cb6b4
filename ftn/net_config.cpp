// The settings file read line by line: an unknown key, a line without '=',
// a key given twice or a value that cannot be used is a problem naming its
// line, so a typing slip never passes as a setting left out.
#include "ftn/net_config.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 7> kKeys = {"address", "area", "tag", "inbound",
                                                   "toss", "jam", "moderators"};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool PlainWord(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  return !text.empty();
}

// Sets one key; a problem text when its value cannot be used.
std::string Apply(NetConfig& config, const std::string& key, std::string_view value) {
  if (key == "address") {
    std::optional<FtnAddress> address = ParseFtnAddress(value);
    if (!address) return "address \"" + std::string(value) + "\" is no FTN address (zone:net/node, such as 99:1/101)";
    config.address = *address;
  } else if (key == "area") {
    if (!PlainWord(value)) return "area: the echo's tag is one word of letters, digits and signs";
    config.area = std::string(value);
  } else if (key == "tag") {
    if (!PlainWord(value) || value.size() > kNetTagMax) {
      return "tag: one word of at most " + std::to_string(kNetTagMax) + " characters, please";
    }
    config.tag = std::string(value);
  } else if (key == "moderators") {
    for (std::size_t at = 0; at < value.size();) {
      std::size_t end = std::min(value.find_first_of(" \t", at), value.size());
      std::string_view word = value.substr(at, end - at);
      if (!word.empty()) {
        std::optional<FtnAddress> address = ParseFtnAddress(word);
        if (!address) return "moderators: \"" + std::string(word) + "\" is no FTN address";
        config.moderators.push_back(*address);
      }
      at = end + 1;
    }
  } else {
    std::string& field = key == "inbound" ? config.inbound : key == "toss" ? config.toss : config.jam;
    field = std::string(value);
  }
  return {};
}

}  // namespace

NetConfigRead ParseNetConfig(std::string_view text) {
  NetConfig config;
  std::vector<std::string> seen;
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {std::nullopt, where + "no \"key = value\""};
    std::string key = Lower(Trimmed(line.substr(0, equals)));
    std::string_view value = Trimmed(line.substr(equals + 1));
    bool known = false;
    for (std::string_view k : kKeys) known = known || k == key;
    if (!known) return {std::nullopt, where + "unknown key \"" + key + "\""};
    for (const std::string& s : seen) {
      if (s == key) return {std::nullopt, where + key + " is set twice"};
    }
    seen.push_back(key);
    if (value.empty()) return {std::nullopt, where + key + " has no value"};
    std::string problem = Apply(config, key, value);
    if (!problem.empty()) return {std::nullopt, where + problem};
  }
  for (std::string_view required : {"address", "area", "tag"}) {
    bool found = false;
    for (const std::string& s : seen) found = found || s == required;
    if (!found) return {std::nullopt, "no " + std::string(required) + " = ... line"};
  }
  return {config, {}};
}
