// VLTNET.INI, the wall network's settings in the data folder: plain
// "key = value" lines, ';' or '#' starting a comment line, keys in any
// letter case:
//   address = 99:1/101        this board's FTN address
//   area = VLTWALL            the echo's tag
//   tag = ABC                 shown after this board's authors on other walls
//   inbound = /var/spool/ftn/inbound   the tosser's local inbound
//   toss = crashmail toss     run after an export (optional)
//   jam = /var/spool/ftn/jam/vltwall   the echo's JAM base, without extension
//   moderators = 99:1/1 99:1/2         addresses whose withdrawals are honoured
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ftn/ftn_address.h"

inline constexpr std::string_view kNetConfigName = "VLTNET.INI";
inline constexpr std::size_t kNetTagMax = 16;

struct NetConfig {
  FtnAddress address;
  std::string area;
  std::string tag;
  std::string inbound;  // empty when not set
  std::string toss;
  std::string jam;
  std::vector<FtnAddress> moderators;
};

struct NetConfigRead {
  std::optional<NetConfig> config;
  std::string problem;  // "line 3: ..." or "no address = ... line"; empty when read
};

// The file's text. address, area and tag must be there; inbound and jam are
// checked by the command that needs them.
NetConfigRead ParseNetConfig(std::string_view text);
