// The rules for the caller's line and telnet, kept apart from the I/O that
// finds out the descriptor's kind.
#include "door/console/line_choice.h"

namespace {

constexpr int kHighestStandardStream = 2;

bool IsSocket(DescriptorKind kind) {
  return kind == DescriptorKind::TcpSocket || kind == DescriptorKind::StreamSocket;
}

}  // namespace

LineChoice ChooseDoor32Line(const DropFileCall& call, DescriptorKind handleKind, bool localOption) {
  if (localOption) return LineChoice{0, true};
  if (call.commHandle <= kHighestStandardStream) return LineChoice{0, false};
  if (call.commType == CommType::Local && !IsSocket(handleKind)) return LineChoice{0, false};
  return LineChoice{call.commHandle, false};
}

LineChoice ChooseCallLine(LineSource source, const DropFileCall& call, DescriptorKind handleKind,
                          const DoorOptions& options, int port) {
  switch (source) {
    case LineSource::Door32:
      return ChooseDoor32Line(call, handleKind, options.local);
    case LineSource::DoorSys:
      return LineChoice{options.local ? 0 : options.line.value_or(0), options.local};
    case LineSource::PortNumber:
      return LineChoice{port, call.localCall || options.local};
  }
  return LineChoice{};
}

std::string LineOrigin(LineSource source, const LineChoice& choice, const DoorOptions& options,
                       std::string_view dropFile) {
  switch (source) {
    case LineSource::Door32:
      return (choice.port == 0 ? "the standard streams, as line 2 of " : "line 2 of ") +
             std::string(dropFile);
    case LineSource::DoorSys:
      return options.line ? "--line" : "the standard streams, for " + std::string(dropFile);
    case LineSource::PortNumber:
      return "the command line";
  }
  return "";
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
