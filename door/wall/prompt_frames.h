// The frames of the door's three animations: the save question, the choice of
// signature and the closing credits. Each frame is its visible text with SGR
// sequences (ESC [ params m) at fixed switch points; played in order, the
// frames carry their colours over from one to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using FrameSequence = std::vector<std::string>;

inline constexpr std::string_view kSavePromptText = "WANNA SAVE YER LiNER?";
inline constexpr std::string_view kAuthorPromptText = "(H)ANDLE / (N)AME / (A)NONYMOUS";
inline constexpr std::string_view kCreditsText = "GLOBiX LiNER VERSiON 1.0 - PRESS ANY KEY TO EXiT";

// Before the visible character with 0-based index `at` (or after the last one
// when `at` is the text's length) the sequence ESC [ sgr m is inserted.
struct SwitchPoint {
  uint8_t at;
  std::string_view sgr;
};

std::string BuildFrame(std::string_view text, const std::vector<SwitchPoint>& points);

// The frame with its SGR sequences taken out again.
std::string VisibleText(std::string_view frame);

const FrameSequence& SavePromptFrames();    // 23 frames: a cyan glint over grey
const FrameSequence& AuthorPromptFrames();  // 14 frames: the hotkeys come and go
const FrameSequence& CreditsFrames();       // 13 frames
