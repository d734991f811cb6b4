// The kinds a descriptor the host hands over can be, in words for the sysop,
// and which of them can carry a caller. The system says which kind a
// descriptor is (system/caller_line.h's DescribeDescriptor).
#pragma once

#include <cstdint>

// What a descriptor turned out to be: the line check's reason when it refuses
// one, and how a drop file's comm type 0 tells a socket from no line at all.
enum class DescriptorKind : uint8_t {
  NotOpen,
  NotReadWrite,  // open, but not for both reading and writing
  RegularFile,
  Folder,
  TcpSocket,
  StreamSocket,    // a connected stream socket of another family (Unix, ...)
  ListeningSocket,  // waits for connections; no caller on it
  OtherSocket,      // datagram and other kinds: no byte stream
  Terminal,
  SerialDevice,
  Pipe,
  Other,
};

// "not open", "a regular file", "a TCP socket", ... for the sysop's detail line.
const char* DescriptorKindText(DescriptorKind kind);

// True when a caller can be on a descriptor of this kind.
bool CanCarryCall(DescriptorKind kind);
