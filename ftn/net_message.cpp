// Building our messages and reading them back. A liner's MSGID is checked
// against its own fields, so a message that reuses a MSGID with other text,
// or claims another board's address, is refused by name.
#include "ftn/net_message.h"

#include <array>
#include <cstdio>

#include "ftn/crc32.h"
#include "ftn/echo_body.h"
#include "ftn/wall_kludge.h"
#include "ftn/utc_time.h"
#include "portable/log_text.h"

namespace {

constexpr std::string_view kTearLine = "vltnet";
constexpr std::string_view kLinerSubject = "wall liner";
constexpr std::string_view kWithdrawalSubject = "wall liner withdrawn";
constexpr uint16_t kLocalAttribute = 0x0100;  // "local": written on this board

std::string Hex8(uint32_t value) {
  std::array<char, 9> text{};
  std::snprintf(text.data(), text.size(), "%08x", value);
  return text.data();
}

std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) out += c;
  }
  return out;
}

PacketMessage MessageWith(const EchoTarget& target, std::time_t time, std::string fromName,
                          std::string_view subject, const EchoBody& body) {
  PacketMessage message;
  message.from = target.from;
  message.to = target.to;
  message.attribute = kLocalAttribute;
  message.date = PacketDateText(time);
  message.toName = "All";
  message.fromName = std::move(fromName);
  message.subject = std::string(subject);
  message.text = BuildEchoBody(body);
  return message;
}

EchoBody BodyWith(const EchoTarget& target, const std::string& msgid, const WallKludge& kludge) {
  EchoBody body;
  body.area = target.area;
  body.kludges = {"MSGID: " + msgid, "TZUTC: 0000", "CHRS: CP437 2", WallKludgeText(kludge)};
  body.tearLine = std::string(kTearLine);
  body.originLine = target.originLine + " (" + FtnAddressText(target.from) + ")";
  return body;
}

// The address in an origin line's last "(...)".
std::optional<FtnAddress> OriginLineAddress(std::string_view origin) {
  std::size_t open = origin.rfind('(');
  std::size_t close = origin.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return std::nullopt;
  }
  return ParseFtnAddress(origin.substr(open + 1, close - open - 1));
}

NetItem Refused(std::string msgid, std::string problem) {
  NetItem item;
  item.kind = NetItem::kRefused;
  item.msgid = std::move(msgid);
  item.problem = std::move(problem);
  return item;
}

bool KnownSignature(std::string_view signedAs) {
  return signedAs == "handle" || signedAs == "name" || signedAs == "anonymous";
}

int ColourOf(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->size() > 2) return 0;
  int colour = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return 0;
    colour = colour * 10 + (c - '0');
  }
  return colour >= 1 && colour <= 15 ? colour : 0;
}

NetItem ReadLiner(const WallKludge& kludge, const EchoBody& body, const FtnAddress& origin,
                  const std::string& msgid) {
  std::optional<std::string> time = KludgeField(kludge, "time");
  std::optional<std::time_t> moment = time ? ParseUtcTimeText(*time) : std::nullopt;
  if (!moment) return Refused(msgid, "its time is unreadable");
  if (body.lines.size() != 1) {
    return Refused(msgid, "it has " + std::to_string(body.lines.size()) + " text lines, not one");
  }
  std::string text = UndoHarmlessLine(body.lines[0]);
  if (text.size() > kNetTextMax) {
    return Refused(msgid, "its text of " + std::to_string(text.size()) +
                              " bytes is longer than the wall holds");
  }
  if (Printable(text) != text || text.empty()) return Refused(msgid, "its text is empty or has control bytes");
  NetItem item;
  item.kind = NetItem::kLiner;
  item.msgid = msgid;
  NetLiner& liner = item.liner;
  liner.origin = origin;
  liner.msgid = msgid;
  liner.time = *moment;
  liner.node = Printable(KludgeField(kludge, "node").value_or(""));
  liner.signedAs = KludgeField(kludge, "signed").value_or("handle");
  if (!KnownSignature(liner.signedAs)) liner.signedAs = "handle";
  liner.startColour = ColourOf(KludgeField(kludge, "colour"));
  liner.tag = Printable(KludgeField(kludge, "tag").value_or("")).substr(0, kNetTextMax);
  liner.author = Printable(KludgeField(kludge, "author").value_or("")).substr(0, kNetTextMax);
  liner.text = text;
  if (liner.tag.empty()) return Refused(msgid, "it names no board tag");
  if (LinerMsgid(origin, liner.time, liner.node, liner.text) != msgid) {
    return Refused(msgid, "its MSGID does not match its time, node and text");
  }
  return item;
}

NetItem ReadWithdrawal(const WallKludge& kludge, const FtnAddress& origin, const std::string& msgid) {
  std::optional<std::string> time = KludgeField(kludge, "time");
  std::optional<std::time_t> moment = time ? ParseUtcTimeText(*time) : std::nullopt;
  std::optional<std::string> target = KludgeField(kludge, "of");
  if (!moment) return Refused(msgid, "its time is unreadable");
  if (!target || !MsgidAddress(*target)) return Refused(msgid, "it names no liner's MSGID");
  NetItem item;
  item.kind = NetItem::kWithdrawal;
  item.msgid = msgid;
  item.withdrawal = NetWithdrawal{origin, msgid, *moment, *target};
  return item;
}

}  // namespace

std::string LinerMsgid(const FtnAddress& origin, std::time_t time, std::string_view node,
                       std::string_view text) {
  std::string checked = UtcTimeText(time);
  checked += '\0';
  checked += node;
  checked += '\0';
  checked += text;
  return FtnAddressText(origin) + " " + Hex8(Crc32(checked));
}

std::string WithdrawalMsgid(const FtnAddress& origin, std::string_view target) {
  return FtnAddressText(origin) + " " + Hex8(Crc32("withdraw " + std::string(target)));
}

std::optional<FtnAddress> MsgidAddress(std::string_view msgid) {
  std::size_t space = msgid.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view serial = msgid.substr(space + 1);
  if (serial.size() != 8) return std::nullopt;
  for (char c : serial) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      return std::nullopt;
    }
  }
  return ParseFtnAddress(msgid.substr(0, space));
}

PacketMessage LinerMessage(const NetLiner& liner, const EchoTarget& target) {
  WallKludge kludge{"LINER",
                    {{"time", UtcTimeText(liner.time)},
                     {"node", liner.node},
                     {"signed", liner.signedAs},
                     {"colour", std::to_string(liner.startColour)},
                     {"tag", liner.tag},
                     {"author", liner.author}}};
  EchoBody body = BodyWith(target, liner.msgid, kludge);
  body.lines = {HarmlessLine(liner.text)};
  return MessageWith(target, liner.time, Printable(liner.author), kLinerSubject, body);
}

PacketMessage WithdrawalMessage(const NetWithdrawal& withdrawal, const EchoTarget& target) {
  WallKludge kludge{"WITHDRAW", {{"time", UtcTimeText(withdrawal.time)}, {"of", withdrawal.target}}};
  EchoBody body = BodyWith(target, withdrawal.msgid, kludge);
  body.lines = {"The liner " + withdrawal.target + " was taken off the wall."};
  return MessageWith(target, withdrawal.time, "vltnet", kWithdrawalSubject, body);
}

NetItem ReadNetItem(const EchoReceived& message) {
  EchoBody body = SplitEchoBody(message.text);
  std::vector<std::string> kludges = message.kludges;
  kludges.insert(kludges.end(), body.kludges.begin(), body.kludges.end());
  std::optional<WallKludge> ours;
  int oursSeen = 0;
  std::string msgid = message.msgid;
  for (const std::string& line : kludges) {
    if (std::string_view(line).starts_with(kWallKludgeName)) {
      ++oursSeen;
      ours = ParseWallKludge(line);
    } else if (msgid.empty() && std::string_view(line).starts_with("MSGID: ")) {
      msgid = line.substr(7);
    }
  }
  msgid = Printable(msgid);
  if (oursSeen == 0) return NetItem{};
  if (oursSeen > 1) return Refused(msgid, "it carries more than one wall kludge");
  if (!ours) return Refused(msgid, "its wall kludge is unreadable");
  if (msgid.empty()) return Refused(msgid, "it has no MSGID");
  std::optional<FtnAddress> origin = MsgidAddress(msgid);
  if (!origin) return Refused(msgid, "its MSGID is not of the form ADDRESS SERIAL");
  std::optional<FtnAddress> sender = message.originAddress;
  if (!sender) sender = OriginLineAddress(body.originLine);
  if (sender && !(*sender == *origin)) {
    return Refused(msgid, "its MSGID names " + FtnAddressText(*origin) + " but it came from " +
                              FtnAddressText(*sender));
  }
  if (ours->kind == "LINER") return ReadLiner(*ours, body, *origin, msgid);
  if (ours->kind == "WITHDRAW") return ReadWithdrawal(*ours, *origin, msgid);
  return Refused(msgid, "its wall kludge is of an unknown kind \"" + Printable(ours->kind) + "\"");
}
