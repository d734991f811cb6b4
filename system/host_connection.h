// A TCP connection the door makes to a host that listens for it (the host
// hands the caller over on a port of its own instead of a descriptor): the
// descriptor it gives is a line like any socket a host passes.
#pragma once

#include <cstdint>
#include <string>

struct HostConnection {
  int fd = -1;          // the connected socket, blocking; -1 when none was made
  std::string problem;  // why not, in words, for the sysop's detail line
};

// `host` is a numeric IPv4 or IPv6 address or "localhost" (127.0.0.1, then
// ::1); each address is tried for at most `timeoutMs`.
HostConnection ConnectToHost(const std::string& host, uint16_t port, int timeoutMs);
