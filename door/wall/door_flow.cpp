// The door's fixed order of stages. Any stage may end the program early with
// its own message and exit code; otherwise the visit ends with exit code 0.
#include "door/wall/door_flow.h"

#include "door/console/ansi.h"
#include "door/console/door_startup.h"
#include "door/wall/door_state.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"

namespace {

constexpr std::string_view kClosingLine = "GLOBiX LiNER VERSiON 1.0 - BACK TO DA BOARD\r\n";

}  // namespace

void RunDoor(int argc, char** argv) {
  static DoorState state;
  InstallSignalHandlers();
  OpenDoorConsole(state.console);
  StartDoor(state.console, argc, argv);
  state.config = LoadConfig(&state.configFd);

  CloseFile(state.configFd, kConfigFileName);

  ClearScreen(state.console);
  SendText(state.console, kClosingLine);
  EndProgram(0);
}
