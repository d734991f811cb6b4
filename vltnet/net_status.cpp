// One line per fact, a label and its value, so a sysop reads it at a glance
// and a script can pick a line by its label.
#include "vltnet/net_status.h"

namespace {

std::string Row(const std::string& label, const std::string& value) {
  std::string row = label + ":";
  row.resize(std::max<std::size_t>(row.size() + 1, 13), ' ');
  return row + value + "\n";
}

std::string LastRun(const std::string& time, uint64_t count, const char* what) {
  if (time.empty()) return "never";
  return time + ", " + std::to_string(count) + " " + what;
}

}  // namespace

std::string NetStatusText(const NetConfig& net, const NetState& state, const ExportPlan& waiting,
                          bool packetWaits) {
  std::string text = Row("address", FtnAddressText(net.address));
  text += Row("area", net.area);
  text += Row("tag", net.tag);
  text += Row("last export", LastRun(state.lastExport, state.lastExportCount, "message(s)"));
  text += Row("last import", LastRun(state.lastImport, state.lastImportCount, "message(s)"));
  text += Row("waiting", std::to_string(waiting.liners.size()) + " liner(s), " +
                             std::to_string(waiting.withdrawals.size()) + " withdrawal(s)");
  if (packetWaits) text += Row("not tossed", state.lastPacket);
  text += Row("last error", state.lastError.empty() ? "none" : state.lastError);
  return text;
}
