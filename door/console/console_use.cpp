// The console's two streams taken or left, by the sysop's word or by kind.
#include "door/console/console_use.h"

namespace {

ConsoleUse ChooseStreams(ConsoleSetting setting, ConsoleStream input, ConsoleStream output) {
  switch (setting) {
    case ConsoleSetting::kOn: return ConsoleUse{true, true};
    case ConsoleSetting::kOff: return ConsoleUse{false, false};
    case ConsoleSetting::kAuto: break;
  }
  ConsoleUse use;
  use.keyboard = input != ConsoleStream::kOtherTerminal;
  use.mirror = output == ConsoleStream::kOwnTerminal || output == ConsoleStream::kPipe;
  return use;
}

}  // namespace

ConsoleUse ChooseConsoleUse(ConsoleSetting setting, ConsoleStream input, ConsoleStream output) {
  ConsoleUse use = ChooseStreams(setting, input, output);
  use.copyVisit = use.mirror && output != ConsoleStream::kNull;
  return use;
}
