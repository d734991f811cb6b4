// Reading the history past the offset: only whole lines count (a line being
// appended at this moment waits for the next export), liners from other
// boards are never sent again, and a removal is matched to the newest liner
// before it that its slot held.
#include "vltnet/net_export.h"

#include "ftn/utc_time.h"
#include "portable/log_text.h"
#include "store/wall_merge.h"
#include "vltnet/past_liners.h"

namespace {

bool IsModerator(const NetConfig& net, const FtnAddress& address) {
  for (const FtnAddress& moderator : net.moderators) {
    if (moderator == address) return true;
  }
  return false;
}

NetLiner LinerToSend(const PastLiner& past, const NetConfig& net, const LinerConfig& layout,
                     std::time_t time) {
  NetLiner liner;
  liner.origin = net.address;
  liner.msgid = past.msgid;
  liner.time = time;
  liner.node = past.node;
  liner.signedAs = past.signedAs;
  liner.startColour = layout.startColor >= 1 && layout.startColor <= 15 ? layout.startColor : 0;
  liner.tag = net.tag;
  liner.author = past.slot.author.text;
  liner.text = past.slot.text.text;
  return liner;
}

// The newest liner before `count` that the removed slot held.
const PastLiner* RemovedLiner(const std::vector<PastLiner>& liners, std::size_t count,
                              const LinerSlot& removed, std::size_t maxNameLength) {
  for (std::size_t i = count; i-- > 0;) {
    if (SlotHolds(removed, liners[i].slot, maxNameLength)) return &liners[i];
  }
  return nullptr;
}

}  // namespace

ExportPlan PlanExport(std::string_view history, uint64_t offset, const NetConfig& net,
                      const LinerConfig& layout) {
  ExportPlan plan;
  if (offset > history.size()) {
    plan.notes.push_back("LINEHIST.TXT is shorter than what was exported before; it is read from "
                         "its start again (what was sent already is only a duplicate)");
    offset = 0;
  }
  std::vector<PastLiner> liners;
  for (std::size_t start = 0; start < history.size();) {
    std::size_t end = history.find('\n', start);
    if (end == std::string_view::npos) break;  // a line still being written
    std::optional<HistoryEntry> entry = ParseHistoryLine(history.substr(start, end - start));
    bool fresh = start >= offset;
    start = end + 1;
    if (fresh) plan.newOffset = start;
    if (!entry) continue;
    if (entry->event.empty()) {
      std::optional<PastLiner> past = PastLinerOf(*entry, net.address);
      if (!past) continue;
      if (fresh && past->local) {
        plan.liners.push_back(LinerToSend(*past, net, layout, *ParseUtcTimeText(past->time)));
      }
      liners.push_back(std::move(*past));
      continue;
    }
    if (!fresh || entry->event != "removed") continue;
    LinerSlot removed{MakeShortString(Cp437FromLogText(entry->text)),
                      MakeShortString(Cp437FromLogText(entry->author))};
    const PastLiner* past = RemovedLiner(liners, liners.size(), removed, layout.maxNameLength);
    std::time_t when = ParseUtcTimeText(entry->time).value_or(0);
    if (past == nullptr) {
      plan.notes.push_back("a removed liner (" + entry->author + ") is not in the history; "
                           "nothing is withdrawn");
    } else if (past->local || IsModerator(net, net.address)) {
      plan.withdrawals.push_back(NetWithdrawal{net.address, WithdrawalMsgid(net.address, past->msgid),
                                               when, past->msgid});
    } else {
      plan.notes.push_back("the removed liner " + past->msgid + " is another board's: hidden here only");
    }
  }
  if (plan.newOffset < offset) plan.newOffset = offset;
  return plan;
}
