// The editor's background picture: 24 rows of 80 character and attribute
// cells (CP437, PC palette), copied onto the text screen at start-up. Row 25
// of the screen is not part of it and stays blank.
#pragma once

#include <array>

#include "system/text_screen.h"

inline constexpr int kPictureRows = 24;
inline constexpr std::size_t kPictureCells = kPictureRows * kScreenCols;

extern const std::array<TextCell, kPictureCells> SetupScreen;
