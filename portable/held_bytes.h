// Bytes taken in and not read yet, read from the front by an index: taking a
// byte moves nothing, so a flood of keys costs the same per key however much
// is held. The space already read is given back when all of it is read or
// before more is added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct HeldBytes {
  std::string bytes;      // read and unread alike, oldest first
  std::size_t next = 0;   // the first unread byte
};

inline bool Holding(const HeldBytes& held) {
  return held.next < held.bytes.size();
}

inline std::size_t HeldCount(const HeldBytes& held) {
  return held.bytes.size() - held.next;
}

// What is still unread, oldest first.
inline std::string_view Unread(const HeldBytes& held) {
  return std::string_view(held.bytes).substr(held.next);
}

// The oldest unread byte, taken; Holding must be true.
uint8_t TakeHeld(HeldBytes& held);

// The string to append newly taken bytes to, the read part dropped first.
std::string& RoomToHold(HeldBytes& held);

// Everything held is forgotten.
void DropHeld(HeldBytes& held);
