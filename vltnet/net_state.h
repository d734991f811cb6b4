// vltnet's own files in the data folder, as text records:
//   VLTNET.STA  one line: how far the history has been exported, the packet
//               serial, the last export and import (time, count), the highest
//               JAM message looked at, when the last toss ended, the last error
//   VLTNET.IDS  one line per MSGID taken: its text's CRC and whether the
//               liner was shown or withdrawn
//   VLTNET.LCK  the lock that keeps two runs apart
// Both records have the log's line shape (log_text.h). Pure: text in and out.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

inline constexpr std::string_view kNetStateName = "VLTNET.STA";
inline constexpr std::string_view kNetIdsName = "VLTNET.IDS";
inline constexpr std::string_view kNetLockName = "VLTNET.LCK";

struct NetState {
  uint64_t historyOffset = 0;  // bytes of LINEHIST.TXT exported
  uint32_t packetSerial = 0;   // the last packet name's number
  std::string lastExport;      // UTC time text; empty: never
  uint64_t lastExportCount = 0;
  std::string lastImport;
  uint64_t lastImportCount = 0;
  uint32_t jamHighest = 0;     // the highest message number looked at
  int64_t lastTossEnd = 0;     // the second the last toss command ended in
  std::string lastPacket;      // the path of the last packet written
  std::string lastError;       // empty: the last run went well
};

NetState ParseNetState(std::string_view text);
std::string NetStateText(const NetState& state, std::string_view now);

struct SeenId {
  std::string textCrc;  // 8 hex digits; empty for a liner withdrawn before it came
  bool withdrawn = false;
  bool operator==(const SeenId&) const = default;
};

using SeenIds = std::map<std::string, SeenId>;  // by MSGID

SeenIds ParseSeenIds(std::string_view text);
std::string SeenIdsText(const SeenIds& ids);
