// The caller's window size (the NAWS option): a client that offers to tell it
// is answered DO, and then says its width and height. Pure: the bytes to send
// and the reading of what came back; the socket is telnet_listener's.
//   BYTES                        NAME                       EFFECT
//   FF FB 1F                     IAC WILL NAWS              the client offers its size
//   FF FD 1F                     IAC DO NAWS                the host's answer: tell it
//   FF FA 1F w w h h FF F0       IAC SB NAWS ... IAC SE     width and height, 16 bits each,
//                                                           high byte first (255 doubled)
#pragma once

#include <optional>
#include <string_view>

inline constexpr std::string_view kTellWindowSize = "\xFF\xFD\x1F";

struct WindowSize {
  int columns = 0;
  int rows = 0;
};

struct WindowSizeOffer {
  bool offered = false;             // WILL NAWS seen
  std::optional<WindowSize> size;   // the last whole size the client sent
};

WindowSizeOffer ReadWindowSizeOffer(std::string_view fromClient);
