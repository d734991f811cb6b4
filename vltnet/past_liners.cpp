// History entries turned back into CP437 slots. A local liner's MSGID is made
// again from its time, node and text, as its export made it.
#include "vltnet/past_liners.h"

#include "ftn/net_message.h"
#include "ftn/utc_time.h"
#include "portable/log_text.h"

std::optional<PastLiner> PastLinerOf(const HistoryEntry& entry, const FtnAddress& self) {
  if (!entry.event.empty()) return std::nullopt;
  std::optional<std::time_t> time = ParseUtcTimeText(entry.time);
  if (!time) return std::nullopt;
  PastLiner liner;
  liner.slot.text = MakeShortString(Cp437FromLogText(entry.text));
  liner.slot.author = MakeShortString(Cp437FromLogText(entry.author));
  liner.time = entry.time;
  liner.node = Cp437FromLogText(entry.node);
  liner.signedAs = Cp437FromLogText(entry.signedAs);
  liner.local = entry.origin.empty();
  liner.msgid = liner.local ? LinerMsgid(self, *time, liner.node, liner.slot.text.text)
                            : Cp437FromLogText(entry.msgid);
  return liner;
}

std::vector<PastLiner> PastLiners(const std::vector<HistoryEntry>& entries, const FtnAddress& self) {
  std::vector<PastLiner> liners;
  for (const HistoryEntry& entry : entries) {
    if (std::optional<PastLiner> liner = PastLinerOf(entry, self)) liners.push_back(std::move(*liner));
  }
  return liners;
}

std::string LinerKey(const std::string& time, const std::string& msgid) {
  return time + " " + msgid;
}
