// What the editor holds from start-up to exit: its screen, the sysop's
// keyboard and the record being edited, and the one wait for a key that every
// prompt of the editor goes through.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/liner_config.h"
#include "system/sysop_keyboard.h"
#include "system/text_screen.h"

struct SetupSession {
  TextScreen screen;
  SysopKeyboard keyboard;
  ConfigRecord record;
};

// Sleeps until the sysop presses a key and returns its byte (extended keys as
// 0, then the scan code). Ctrl-C ends the program inside the keyboard layer.
// When no key can come any more (keyboard closed, terminal hung up) the editor
// ends without saving.
uint8_t ReadSetupKey(SetupSession& session);
