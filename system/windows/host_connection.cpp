// The connection to a listening host is not made on Windows: its hosts hand
// the caller's socket or port over as a handle.
#include "system/host_connection.h"

HostConnection ConnectToHost(const std::string&, uint16_t, int) {
  return HostConnection{-1, "connecting to the host is not supported on Windows"};
}
