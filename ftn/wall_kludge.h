// The wall's own kludge line, which marks a message as one of ours and
// carries what the packet's fields cannot:
//   VELTRIN: LINER time=2026-12-23T23:45:12Z node=1 signed=handle colour=12
//            tag=ABC author=Jane%20Doe                   (one line)
//   VELTRIN: WITHDRAW time=2026-12-24T08:00:00Z of=99:1/101%201a2b3c4d
// Values are percent-encoded: every byte up to the space, '%', '=', 127 and
// everything above it as %XX, so a value holds no space and no control byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr std::string_view kWallKludgeName = "VELTRIN:";

struct WallKludge {
  std::string kind;  // "LINER" or "WITHDRAW" (another word: a later kind)
  std::vector<std::pair<std::string, std::string>> fields;  // decoded values
};

std::string WallKludgeText(const WallKludge& kludge);

// A kludge line without its byte 1; nothing when it is not ours or broken
// (a field without '=', a bad escape).
std::optional<WallKludge> ParseWallKludge(std::string_view line);

// The value of the first field `key`, or nothing.
std::optional<std::string> KludgeField(const WallKludge& kludge, std::string_view key);
