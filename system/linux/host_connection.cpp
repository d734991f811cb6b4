// The connection to a listening host on POSIX: each address tried with a
// connect that waits no longer than asked, the socket blocking again once
// connected, as every line is. Addresses are numeric (or "localhost"): the
// door is linked statically, where looking names up through the system's
// resolver libraries cannot be relied on.
#include "system/host_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t size = 0;
};

bool Ipv4(const char* text, uint16_t port, SocketAddress& address) {
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_port = htons(port);
  if (inet_pton(AF_INET, text, &in.sin_addr) != 1) return false;
  std::memcpy(&address.storage, &in, sizeof in);
  address.size = sizeof in;
  return true;
}

bool Ipv6(const char* text, uint16_t port, SocketAddress& address) {
  sockaddr_in6 in6{};
  in6.sin6_family = AF_INET6;
  in6.sin6_port = htons(port);
  if (inet_pton(AF_INET6, text, &in6.sin6_addr) != 1) return false;
  std::memcpy(&address.storage, &in6, sizeof in6);
  address.size = sizeof in6;
  return true;
}

std::vector<SocketAddress> AddressesOf(const std::string& host, uint16_t port) {
  std::vector<SocketAddress> addresses;
  SocketAddress address;
  if (host == "localhost") {
    if (Ipv4("127.0.0.1", port, address)) addresses.push_back(address);
    if (Ipv6("::1", port, address)) addresses.push_back(address);
  } else if (Ipv4(host.c_str(), port, address) || Ipv6(host.c_str(), port, address)) {
    addresses.push_back(address);
  }
  return addresses;
}

// 0 once connected, else the error number.
int ConnectWithin(int fd, const SocketAddress& address, int timeoutMs) {
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int err = 0;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.size) != 0) {
    err = errno;
    if (err == EINPROGRESS) {
      pollfd out{fd, POLLOUT, 0};
      int ready;
      while ((ready = poll(&out, 1, timeoutMs)) < 0 && errno == EINTR) {
      }
      socklen_t size = sizeof err;
      if (ready == 0) err = ETIMEDOUT;
      else if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &size) != 0) err = errno;
    }
  }
  fcntl(fd, F_SETFL, flags);
  return err;
}

}  // namespace

HostConnection ConnectToHost(const std::string& host, uint16_t port, int timeoutMs) {
  HostConnection connection;
  std::vector<SocketAddress> addresses = AddressesOf(host, port);
  if (addresses.empty()) {
    connection.problem = "\"" + host + "\" is no numeric IPv4 or IPv6 address, nor localhost";
    return connection;
  }
  int err = ECONNREFUSED;
  for (const SocketAddress& address : addresses) {
    int fd = socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      err = errno;
      continue;
    }
    err = ConnectWithin(fd, address, timeoutMs);
    if (err == 0) {
      connection.fd = fd;
      return connection;
    }
    close(fd);
  }
  connection.problem = strerror(err);
  return connection;
}
