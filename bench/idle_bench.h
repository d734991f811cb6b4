// CPU a single door uses while it waits: at the menu, and while it animates
// the save question until the caller answers.
#pragma once

#include <string>

#include "bench/bench_boards.h"

struct WaitRun {
  bool reached = false;
  double cpuPercent = 0;       // of one core, over the window
  double framesPerSecond = 0;  // animation frames the caller got
};

WaitRun MeasureAtMenu(const std::string& veltrin, const BoardLayout& layout,
                      const BoardFolder& board, int windowMs);
// The same with both visit limits armed: the idle limit and a DOOR32.SYS
// giving the caller an hour, so the wait carries a deadline.
WaitRun MeasureAtMenuWithLimits(const std::string& veltrin, const BoardLayout& layout,
                                const BoardFolder& board, int windowMs);
WaitRun MeasureSavePrompt(const std::string& veltrin, const BoardLayout& layout,
                          const BoardFolder& board, int windowMs);

// The keys that lead from the menu to the save question, the text the
// question shows first, and the bytes each of its frames starts with.
inline constexpr std::string_view kToSavePrompt = "\rHello\r";
inline constexpr std::string_view kSavePromptShown = "ANNA SAVE YER";
std::string SavePromptFrameStart(const BoardLayout& layout);
