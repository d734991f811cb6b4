// The fault farewell, built here and handed to the layer that says it on the
// way out, in the line's character set.
#include "door/console/fault_farewell.h"

#include "system/last_screen.h"

std::string CannotRunSend() {
  return "\x1b[0m\r\nSorry, this door cannot run right now. The sysop has been told.\r\n";
}

void ArmFaultFarewell(DoorConsole& console) {
  if (console.call.localMode) return;
  ArmCallerFarewell(&console.line, RemoteBytesOf(console, CannotRunSend()));
}
