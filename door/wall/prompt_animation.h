// Plays a frame sequence at one screen position, whole passes only, until the
// caller presses a key, and returns that key as the answer.
#pragma once

#include <cstdint>
#include <string>

#include "door/console/console_channels.h"
#include "door/console/door_key.h"
#include "door/wall/prompt_frames.h"

// One frame's send: the cursor to (col, row), then the frame.
std::string FrameSend(const std::string& frame, uint8_t col, uint8_t row);

// A key pressed mid-pass is read only after the pass's last frame, so every
// prompt ends on the frame that resets the colours.
DoorKey AnimatePrompt(DoorConsole& console, const FrameSequence& frames, uint8_t col, uint8_t row);
