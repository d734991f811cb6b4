// Listening and accepting for the try-out host. Every socket is close-on-exec,
// so the door inherits only the caller's socket, on the descriptor it is given.
#include "tryout/telnet_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "tryout/host_signals.h"
#include "tryout/terminal_type.h"

namespace {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;  // 0: not a numeric address
};

SocketAddress ParseAddress(const std::string& address, uint16_t port) {
  SocketAddress parsed;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&parsed.storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&parsed.storage);
  if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    parsed.length = sizeof(*v4);
  } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    parsed.length = sizeof(*v6);
  }
  return parsed;
}

uint16_t PortOf(const sockaddr_storage& storage) {
  if (storage.ss_family == AF_INET)
    return ntohs(reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);
  return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port);
}

std::string Describe(const sockaddr_storage& storage) {
  char text[INET6_ADDRSTRLEN] = "?";
  const void* at =
      storage.ss_family == AF_INET
          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&storage)->sin_addr)
          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_addr);
  inet_ntop(storage.ss_family, at, text, sizeof text);
  return std::string(text) + " port " + std::to_string(PortOf(storage));
}

Listener Failed(Listener listener, const std::string& what) {
  listener.problem = what + ": " + strerror(errno);
  if (listener.fd >= 0) close(listener.fd);
  listener.fd = -1;
  return listener;
}

}  // namespace

bool IsLoopbackAddress(const std::string& address) {
  SocketAddress parsed = ParseAddress(address, 0);
  if (parsed.length == 0) return false;
  if (parsed.storage.ss_family == AF_INET) {
    uint32_t host = ntohl(reinterpret_cast<sockaddr_in*>(&parsed.storage)->sin_addr.s_addr);
    return (host >> 24) == 127;
  }
  const in6_addr& a = reinterpret_cast<sockaddr_in6*>(&parsed.storage)->sin6_addr;
  return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
}

std::string CallInAddress(const std::string& listenAddress) {
  SocketAddress parsed = ParseAddress(listenAddress, 0);
  if (parsed.length == 0) return listenAddress;
  if (parsed.storage.ss_family == AF_INET) {
    const in_addr& a = reinterpret_cast<sockaddr_in*>(&parsed.storage)->sin_addr;
    return a.s_addr == htonl(INADDR_ANY) ? "127.0.0.1" : listenAddress;
  }
  const in6_addr& a = reinterpret_cast<sockaddr_in6*>(&parsed.storage)->sin6_addr;
  return IN6_IS_ADDR_UNSPECIFIED(&a) ? "::1" : listenAddress;
}

Listener ListenForCallers(const std::string& address, uint16_t port) {
  Listener listener;
  listener.address = address;
  SocketAddress parsed = ParseAddress(address, port);
  if (parsed.length == 0) {
    listener.problem = "\"" + address + "\" is not a numeric IPv4 or IPv6 address";
    return listener;
  }
  listener.fd = socket(parsed.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener.fd < 0) return Failed(listener, "cannot open a socket");
  int on = 1;
  setsockopt(listener.fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  std::string where = address + " port " + std::to_string(port);
  if (bind(listener.fd, reinterpret_cast<sockaddr*>(&parsed.storage), parsed.length) != 0)
    return Failed(listener, "cannot listen on " + where);
  // Callers who ring while one is on wait here, connected, and are taken in
  // turn: the queue is as long as the system allows.
  if (listen(listener.fd, SOMAXCONN) != 0) return Failed(listener, "cannot listen on " + where);
  sockaddr_storage bound{};
  socklen_t length = sizeof(bound);
  if (getsockname(listener.fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
    return Failed(listener, "cannot read the listening port");
  listener.port = PortOf(bound);
  return listener;
}

Caller WaitForCaller(const Listener& listener, int signalFd) {
  Caller caller;
  for (;;) {
    pollfd waits[2] = {{listener.fd, POLLIN, 0}, {signalFd, POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 && errno != EINTR) {
      caller.problem = std::string("cannot wait for callers: ") + strerror(errno);
      return caller;
    }
    if (waits[1].revents && TakeHostSignal(signalFd) == HostSignal::Stop) {
      caller.stop = true;
      return caller;
    }
    if (!waits[0].revents) continue;
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    caller.fd = accept4(listener.fd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (caller.fd >= 0) {
      caller.from = Describe(peer);
      return caller;
    }
    // A caller who hung up before being taken is no reason to stop.
    if (errno != ECONNABORTED && errno != EINTR && errno != EAGAIN) {
      caller.problem = std::string("cannot take the caller: ") + strerror(errno);
      return caller;
    }
  }
}

namespace {

bool SendAll(int socket, std::string_view rest) {
  while (!rest.empty()) {
    ssize_t n = send(socket, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A client's answer comes in a few packets well inside a second.
constexpr int kAnswerStepMs = 20;

}  // namespace

bool SendNegotiation(int socket) {
  return SendAll(socket, kTelnetNegotiation);
}

ClientAnswers HearClient(int socket, bool askTerminal, int timeoutMs) {
  ClientAnswers answers;
  if (askTerminal && !SendAll(socket, kAskTerminalType)) return answers;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool typeAsked = false;
  bool sizeAsked = false;
  for (;;) {
    char seen[1024];
    ssize_t n = recv(socket, seen, sizeof seen, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0) return answers;
    std::string_view bytes(seen, n > 0 ? static_cast<std::size_t>(n) : 0);
    TerminalTypeAnswer type = ReadTerminalTypeAnswer(bytes);
    WindowSizeOffer window = ReadWindowSizeOffer(bytes);
    answers.terminal = type.name;
    answers.window = window.size;
    if (askTerminal && type.willTell && !typeAsked) {
      if (!SendAll(socket, kSendTerminalType)) return answers;
      typeAsked = true;
    }
    if (window.offered && !sizeAsked) {
      if (!SendAll(socket, kTellWindowSize)) return answers;
      sizeAsked = true;
    }
    bool typeDone = !askTerminal || type.name || type.refused;
    bool windowDone = !window.offered || window.size;
    if (typeDone && windowDone) return answers;
    if (static_cast<std::size_t>(n) == sizeof seen) return answers;  // no answer among all that
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return answers;
    // Nothing new yet: sleep until bytes come; some came but not the answer:
    // look again a little later, since a peek leaves the socket readable.
    pollfd wait{socket, POLLIN, 0};
    if (n < 0) {
      poll(&wait, 1, static_cast<int>(left));
    } else {
      poll(nullptr, 0, static_cast<int>(std::min<long long>(left, kAnswerStepMs)));
    }
  }
}
