// The exit dialogue: "SAVE CHANGES? (y/N)" on the top line, one key, the
// record written on Y, then the closing line and exit code 1. The screen
// changes are built by pure functions so they can be tested on their own.
#pragma once

#include <cstdint>
#include <string>

#include "system/text_screen.h"
#include "setup/setup_session.h"

inline constexpr uint8_t kQuestionColor = 14;  // yellow
inline constexpr const char* kSaveQuestion = "SAVE CHANGES? (y/N)";
inline constexpr const char* kClosingLine = "GLOBiX LiNER CONFiGURATiON VERSiON 1.0";

// Blanks the top line and asks the question there.
std::string SaveQuestionBytes(TextScreen& screen);

bool IsSaveAnswer(uint8_t key);

// The terminal's colours back, a clear screen and the closing line.
std::string ClosingBytes(TextScreen& screen);

[[noreturn]] void SaveAndExit(SetupSession& session);
