// The import's rules, message by message in the base's order: only our own
// kind with a MSGID; never our own board's messages back; a MSGID seen before
// is a duplicate when its text is the same and refused when not; a time from
// the future is clamped to the arrival; a withdrawal counts only from the
// liner's own board or a moderator, and one that comes before its liner
// keeps that liner off for good.
#include "vltnet/net_import.h"

#include <algorithm>

#include "ftn/crc32.h"
#include "portable/log_text.h"
#include "store/wall_merge.h"
#include "vltnet/past_liners.h"

namespace {

constexpr unsigned char kNextColour = 175;
constexpr unsigned char kPreviousColour = 174;

std::string Hex8(uint32_t value) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHex[value & 0xF];
  return text;
}

bool Listed(const std::vector<FtnAddress>& addresses, const FtnAddress& address) {
  return std::find(addresses.begin(), addresses.end(), address) != addresses.end();
}

EchoReceived ReceivedOf(const JamMessage& message) {
  EchoReceived received;
  received.fromName = JamSubfieldText(message, kJamSenderName);
  std::string origin = JamSubfieldText(message, kJamOriginAddress);
  if (!origin.empty()) received.originAddress = ParseFtnAddress(origin);
  received.msgid = JamSubfieldText(message, kJamMsgid);
  received.text = message.text;
  for (const JamSubfield& field : message.subfields) {
    if (field.id == kJamKludge) received.kludges.push_back(field.data);
  }
  return received;
}

// The colour codes that step `from` to `to` the short way round 1 to 15.
std::string ColourSteps(int from, int to) {
  int forward = ((to - from) % 15 + 15) % 15;
  if (forward <= 7) return std::string(static_cast<std::size_t>(forward), static_cast<char>(kNextColour));
  return std::string(static_cast<std::size_t>(15 - forward), static_cast<char>(kPreviousColour));
}

std::string CutVisible(const std::string& text, std::size_t maxVisible) {
  std::string out;
  std::size_t visible = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    bool code = byte == kNextColour || byte == kPreviousColour;
    if (!code && visible == maxVisible) break;
    if (!code) ++visible;
    out += c;
  }
  return out;
}

struct Planner {
  const ImportInput& in;
  ImportPlan plan;
  std::vector<PastLiner> past;
  std::vector<HistoryEntry> batch;  // this import's liners, for withdrawals among them
};

void Log(Planner& p, std::string event, const std::string& msgid, std::string reason) {
  p.plan.logs.push_back(ImportLog{std::move(event), msgid, std::move(reason)});
}

void TakeLiner(Planner& p, NetLiner liner) {
  const FtnAddress& self = p.in.net->address;
  if (liner.origin == self) return;  // our own, back from the tosser
  std::string crc = Hex8(Crc32(liner.text));
  auto seen = p.plan.seen.find(liner.msgid);
  if (seen != p.plan.seen.end()) {
    if (seen->second.withdrawn) Log(p, "note", liner.msgid, "withdrawn before it came: not shown");
    else if (seen->second.textCrc != crc) Log(p, "refused", liner.msgid, "its MSGID was seen before with other text");
    if (seen->second.withdrawn && seen->second.textCrc.empty()) seen->second.textCrc = crc;
    return;
  }
  if (liner.time > p.in.now) {
    Log(p, "note", liner.msgid, "its time " + UtcTimeText(liner.time) + " is in the future: taken as its arrival");
    liner.time = p.in.now;
  }
  p.plan.seen[liner.msgid] = SeenId{crc, false};
  LinerSlot slot = ShownLiner(liner, *p.in.layout);
  std::size_t maxLiner = p.in.layout->maxLinerLength;
  if (CutVisible(liner.text, maxLiner) != liner.text) {
    Log(p, "note", liner.msgid, "longer than this wall's " + std::to_string(maxLiner) +
                                    " characters: shown cut");
  }
  std::string time = UtcTimeText(liner.time);
  p.plan.change.mergeIn.push_back(KeyedSlot{slot, LinerKey(time, liner.msgid)});
  std::string line = ImportedHistoryLine(liner.time, liner.node, liner.signedAs, slot.author.text,
                                         slot.text.text, FtnAddressText(liner.origin), liner.msgid);
  p.plan.historyLines += line;
  if (std::optional<HistoryEntry> entry = ParseHistoryLine(line)) p.batch.push_back(*entry);
  ++p.plan.liners;
}

void TakeWithdrawal(Planner& p, const NetWithdrawal& withdrawal) {
  const FtnAddress& self = p.in.net->address;
  if (withdrawal.origin == self) return;  // ours, back from the tosser: done by vltwall here
  std::optional<FtnAddress> owner = MsgidAddress(withdrawal.target);
  if (!(owner && *owner == withdrawal.origin) && !Listed(p.in.net->moderators, withdrawal.origin)) {
    Log(p, "refused", withdrawal.msgid,
        "a withdrawal of " + withdrawal.target + " from " + FtnAddressText(withdrawal.origin) +
            ", which is neither the liner's board nor a moderator");
    return;
  }
  SeenId& seen = p.plan.seen[withdrawal.target];
  if (seen.withdrawn) return;
  seen.withdrawn = true;
  ++p.plan.withdrawals;
  std::vector<PastLiner> batch = PastLiners(p.batch, self);
  const PastLiner* found = nullptr;
  for (const std::vector<PastLiner>* list : {&batch, &p.past}) {
    for (const PastLiner& liner : *list) {
      if (liner.msgid == withdrawal.target) found = &liner;
    }
  }
  if (found == nullptr) {
    Log(p, "withdrawn", withdrawal.target, "not seen yet: it will not be shown");
    return;
  }
  Log(p, "withdrawn", withdrawal.target, "taken off by " + FtnAddressText(withdrawal.origin));
  std::vector<KeyedSlot>& merging = p.plan.change.mergeIn;
  std::erase_if(merging, [&](const KeyedSlot& k) { return SlotHolds(k.slot, found->slot, kShortStringMax); });
  p.plan.change.takeOff.push_back(found->slot);
  p.plan.historyLines += TakenOffHistoryLine(p.in.now, "withdrawn", found->slot.author.text,
                                             found->slot.text.text, withdrawal.target);
}

}  // namespace

LinerSlot ShownLiner(const NetLiner& liner, const LinerConfig& layout) {
  std::string text = CutVisible(liner.text, layout.maxLinerLength);
  int ours = layout.startColor;
  if (liner.startColour >= 1 && ours >= 1 && ours <= 15) {
    std::string steps = ColourSteps(ours, liner.startColour);
    if (steps.size() + text.size() <= kShortStringMax) text = steps + text;
  }
  std::string tag = "@" + liner.tag;
  std::size_t room = layout.maxNameLength > tag.size() ? layout.maxNameLength - tag.size() : 0;
  return LinerSlot{MakeShortString(text), MakeShortString(liner.author.substr(0, room) + tag)};
}

ImportPlan PlanImport(const ImportInput& input) {
  Planner p{input, {}, PastLiners(*input.history, input.net->address), {}};
  p.plan.seen = input.seen;
  p.plan.change.linerCount = input.layout->linerCount;
  p.plan.change.maxNameLength = input.layout->maxNameLength;
  uint32_t highest = 0;
  for (const JamMessage& message : input.base->messages) highest = std::max(highest, message.number);
  // A base renumbered (packed, or made anew) is looked at whole again.
  uint32_t after = highest < input.jamHighest ? 0 : input.jamHighest;
  p.plan.jamHighest = std::max(highest, after);
  for (const JamMessage& message : input.base->messages) {
    if (message.number <= after && after != 0) continue;
    NetItem item = ReadNetItem(ReceivedOf(message));
    if (item.kind == NetItem::kRefused) Log(p, "refused", item.msgid, item.problem);
    if (item.kind == NetItem::kLiner) TakeLiner(p, std::move(item.liner));
    if (item.kind == NetItem::kWithdrawal) TakeWithdrawal(p, item.withdrawal);
  }
  for (const PastLiner& liner : p.past) {
    p.plan.change.knownKeys.push_back(KeyedSlot{liner.slot, LinerKey(liner.time, liner.msgid)});
  }
  return p.plan;
}
