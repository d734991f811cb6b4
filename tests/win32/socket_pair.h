// A connected pair of loopback TCP sockets for the Windows layer's tests: the
// door's end and the caller's.
#pragma once

#include <string>

#include "system/windows/handles.h"

struct SocketPair {
  SOCKET door = INVALID_SOCKET;
  SOCKET caller = INVALID_SOCKET;
  SocketPair() {
    StartSockets();
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    caller = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address);
    door = accept(listener, nullptr, nullptr);
    closesocket(listener);
  }
  ~SocketPair() {
    if (caller != INVALID_SOCKET) closesocket(caller);
  }
  void Send(const std::string& bytes) { send(caller, bytes.data(), static_cast<int>(bytes.size()), 0); }
  std::string Receive(std::size_t count) {
    std::string got;
    char buffer[256];
    while (got.size() < count) {
      int n = recv(caller, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  void HangUp() {
    closesocket(caller);
    caller = INVALID_SOCKET;
  }
};
