// Held bytes: the read index, and the space given back once it is read.
#include "portable/held_bytes.h"

uint8_t TakeHeld(HeldBytes& held) {
  auto byte = static_cast<uint8_t>(held.bytes[held.next++]);
  if (held.next == held.bytes.size()) DropHeld(held);
  return byte;
}

std::string& RoomToHold(HeldBytes& held) {
  if (held.next > 0) {
    held.bytes.erase(0, held.next);
    held.next = 0;
  }
  return held.bytes;
}

void DropHeld(HeldBytes& held) {
  held.bytes.clear();
  held.next = 0;
}
