// Descriptor kinds in words, and which of them can carry a caller: the same on
// every system.
#include "portable/descriptor_kind.h"

const char* DescriptorKindText(DescriptorKind kind) {
  switch (kind) {
    case DescriptorKind::NotOpen: return "not open";
    case DescriptorKind::NotReadWrite: return "not open for both reading and writing";
    case DescriptorKind::RegularFile: return "a regular file";
    case DescriptorKind::Folder: return "a folder";
    case DescriptorKind::TcpSocket: return "a TCP socket";
    case DescriptorKind::StreamSocket: return "a stream socket";
    case DescriptorKind::ListeningSocket: return "a listening socket, with no caller on it";
    case DescriptorKind::OtherSocket: return "a socket of another kind (not a byte stream)";
    case DescriptorKind::Terminal: return "a terminal";
    case DescriptorKind::SerialDevice: return "a serial device";
    case DescriptorKind::Pipe: return "a pipe";
    case DescriptorKind::Other: return "a device";
  }
  return "unknown";
}

bool CanCarryCall(DescriptorKind kind) {
  switch (kind) {
    case DescriptorKind::TcpSocket:
    case DescriptorKind::StreamSocket:
    case DescriptorKind::Terminal:
    case DescriptorKind::SerialDevice:
    case DescriptorKind::Pipe:
    case DescriptorKind::Other:
      return true;
    default:
      return false;
  }
}
