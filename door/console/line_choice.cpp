// The rules for the caller's line and telnet, kept apart from the I/O that
// finds out the descriptor's kind.
#include "door/console/line_choice.h"

namespace {

constexpr int kHighestStandardStream = 2;

bool IsSocket(DescriptorKind kind) {
  return kind == DescriptorKind::TcpSocket || kind == DescriptorKind::StreamSocket;
}

}  // namespace

LineChoice ChooseDoor32Line(const Door32Call& call, DescriptorKind handleKind, bool localOption) {
  if (localOption) return LineChoice{0, true};
  if (call.commHandle <= kHighestStandardStream) return LineChoice{0, false};
  if (call.commType == CommType::Local && !IsSocket(handleKind)) return LineChoice{0, false};
  return LineChoice{call.commHandle, false};
}

bool ChooseTelnet(TelnetSetting setting, LineSource source, LineKind kind, CommType commType,
                  AutoTelnet hostTelnet) {
  if (setting != TelnetSetting::Auto) return setting == TelnetSetting::On;
  if (kind != LineKind::TcpSocket) return false;
  switch (source) {
    case LineSource::PortNumber:
      return true;
    case LineSource::Door32:
      if (hostTelnet != AutoTelnet::kByCommType) return hostTelnet == AutoTelnet::kOn;
      return commType == CommType::Telnet;
    case LineSource::DoorSys:
      return false;
  }
  return false;
}
