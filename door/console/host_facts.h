// What a host does differently in DOOR32.SYS, known by its name on line 4:
// one row per host in host_facts.cpp. A host the table does not name is read
// as the file's own format says (line 9 in minutes, telnet by the comm type).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class TimeLeftUnit : uint8_t { kMinutes, kSeconds };

// Whether a TCP socket carries telnet under --telnet auto.
enum class AutoTelnet : uint8_t {
  kByCommType,  // on for comm type 2, off for the others
  kOn,          // the host passes the caller's raw telnet, whatever line 1 says
  kOff,         // the host has taken telnet out already
};

struct HostFacts {
  std::string_view name;  // a whole word of line 4, in any letter case; empty: unknown host
  TimeLeftUnit timeLeft = TimeLeftUnit::kMinutes;  // what line 9 counts
  AutoTelnet telnet = AutoTelnet::kByCommType;
};

// The row whose name is a word of `hostName`, or the facts of an unknown host.
HostFacts FactsForHost(std::string_view hostName);

// Line 9 as seconds, by the host's unit; none when the line has no number.
std::optional<long long> SecondsLeft(const HostFacts& facts, std::optional<int> line9);
