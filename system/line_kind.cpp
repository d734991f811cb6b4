// What kind of line a descriptor is, the same on every system: a descriptor
// that cannot be both read and written carries no call whatever it is, a
// socket's kind follows from what it says of itself, and the rest is what the
// system's one look at the descriptor found (line_reports.h).
#include "system/caller_line.h"
#include "system/line_reports.h"
#include "system/standard_streams.h"

namespace {

// A byte stream on IPv4 or IPv6: the one kind of socket telnet is spoken on.
bool IsTcp(const SocketLook& look) {
  return look.typeKnown && look.stream && look.internet;
}

DescriptorKind SocketDescriptorKind(int fd) {
  SocketLook look = LookAtSocket(fd);
  if (!look.typeKnown) return DescriptorKind::OtherSocket;
  if (SocketListening(fd)) return DescriptorKind::ListeningSocket;
  if (!look.stream) return DescriptorKind::OtherSocket;
  return IsTcp(look) ? DescriptorKind::TcpSocket : DescriptorKind::StreamSocket;
}

}  // namespace

DescriptorKind DescribeDescriptor(int fd) {
  DescriptorLook look = fd < 0 ? DescriptorLook{} : LookAtDescriptor(fd);
  if (look.form == DescriptorForm::kNotOpen) return DescriptorKind::NotOpen;
  if (!DescriptorAllows(fd, true, true)) {
    // A standard stream the host left closed is held the wrong way round.
    return DescriptorAllows(fd, false, false) ? DescriptorKind::NotReadWrite
                                              : DescriptorKind::NotOpen;
  }
  switch (look.form) {
    case DescriptorForm::kRegularFile: return DescriptorKind::RegularFile;
    case DescriptorForm::kFolder: return DescriptorKind::Folder;
    case DescriptorForm::kSocket: return SocketDescriptorKind(fd);
    default: return DescriptorKindOfStream(look.stream);
  }
}

// Telnet is spoken on TCP alone, so a line tells only that socket apart.
LineKind LineKindOf(int fd) {
  DescriptorLook look = LookAtDescriptor(fd);
  if (look.form == DescriptorForm::kSocket) {
    return IsTcp(LookAtSocket(fd)) ? LineKind::TcpSocket : LineKind::OtherSocket;
  }
  return look.form == DescriptorForm::kStream ? look.stream : LineKind::Other;
}
