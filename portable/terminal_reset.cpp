// The one record of the terminal's reset bytes and whether they went out.
#include "portable/terminal_reset.h"

namespace {

const char* gResetBytes = nullptr;
bool gResetWritten = false;

}  // namespace

void SetTerminalResetBytes(const char* bytes) {
  gResetBytes = bytes;
  gResetWritten = false;
}

const char* TakeTerminalResetBytes() {
  if (gResetBytes == nullptr || gResetWritten) return nullptr;
  gResetWritten = true;
  return gResetBytes;
}
