// The state records written and read with the log's field escapes; a field
// that is missing or unreadable reads as its start value, so a damaged state
// file costs at most a re-export, which tossers drop as a duplicate.
#include "vltnet/net_state.h"

#include <charconv>

#include "portable/log_text.h"

namespace {

// A number that does not fit its field (a damaged file) reads as the start
// value too, so what is read always writes out and reads back the same.
template <typename Number>
Number NumberOf(std::string_view text) {
  if (text.empty() || text.front() == '-') return 0;
  Number value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

std::string Field(const LogLineFields& line, std::string_view key) {
  return Cp437FromLogText(FieldValue(line, key));
}

}  // namespace

NetState ParseNetState(std::string_view text) {
  NetState state;
  std::optional<LogLineFields> line = SplitLogLine(text.substr(0, text.find('\n')));
  if (!line) return state;
  state.historyOffset = NumberOf<uint64_t>(FieldValue(*line, "exported_bytes"));
  state.packetSerial = NumberOf<uint32_t>(FieldValue(*line, "packet_serial"));
  state.lastExport = Field(*line, "last_export");
  state.lastExportCount = NumberOf<uint64_t>(FieldValue(*line, "last_export_count"));
  state.lastImport = Field(*line, "last_import");
  state.lastImportCount = NumberOf<uint64_t>(FieldValue(*line, "last_import_count"));
  state.jamHighest = NumberOf<uint32_t>(FieldValue(*line, "jam_highest"));
  state.lastTossEnd = NumberOf<int64_t>(FieldValue(*line, "last_toss_end"));
  state.lastPacket = Field(*line, "last_packet");
  state.lastError = Field(*line, "last_error");
  return state;
}

std::string NetStateText(const NetState& state, std::string_view now) {
  std::string line(now);
  line += LogField("exported_bytes", std::to_string(state.historyOffset));
  line += LogField("packet_serial", std::to_string(state.packetSerial));
  line += LogField("last_export", LogTextFromCp437(state.lastExport));
  line += LogField("last_export_count", std::to_string(state.lastExportCount));
  line += LogField("last_import", LogTextFromCp437(state.lastImport));
  line += LogField("last_import_count", std::to_string(state.lastImportCount));
  line += LogField("jam_highest", std::to_string(state.jamHighest));
  line += LogField("last_toss_end", std::to_string(state.lastTossEnd));
  line += LogField("last_packet", LogTextFromCp437(state.lastPacket));
  line += LogField("last_error", LogTextFromCp437(state.lastError));
  return line + "\n";
}

SeenIds ParseSeenIds(std::string_view text) {
  SeenIds ids;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::optional<LogLineFields> line = SplitLogLine(text.substr(start, end - start));
    start = end + 1;
    if (!line) continue;
    std::string msgid = Field(*line, "msgid");
    std::string_view state = FieldValue(*line, "state");
    if (msgid.empty() || state.empty()) continue;  // a line cut short before its last field
    ids[msgid] = SeenId{Field(*line, "crc"), state == "withdrawn"};
  }
  return ids;
}

std::string SeenIdsText(const SeenIds& ids) {
  std::string text;
  for (const auto& [msgid, seen] : ids) {
    text += "id" + LogField("msgid", LogTextFromCp437(msgid)) +
            LogField("crc", LogTextFromCp437(seen.textCrc)) +
            LogField("state", seen.withdrawn ? "withdrawn" : "shown") + "\n";
  }
  return text;
}
