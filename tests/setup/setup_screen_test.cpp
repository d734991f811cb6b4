// The background picture against its drawing: every row's characters as a
// UTF-8 terminal shows them, and the colours where their ranges meet and on
// each kind of element (lettering, box, title, labels, colons, dots).
#include "setup/setup_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "portable/cp437.h"

namespace {

// clang-format off
const char* const kDrawing[kPictureRows] = {
    R"(GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GL)",
    R"(OBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOB)",
    R"(iX LiNER ┌────────── GLOBiX LiNER VERSiON 1.0 CONFiGURATiON ──────────┐ER GLOBiX)",
    R"( LiNER G │                                                      X   Y │ GLOBiX L)",
    R"(iNER GLO │X, Y COORDiNATE OF THE FiRST LiNER                  : ··  ··│ OBiX LiN)",
    R"(ER GLOBi │X, Y COORDiNATE OF THE FiRST NAME                   : ··  ··│ iX LiNER)",
    R"(GLOBiX L │X, Y COORDiNATE OF THE MENU BAR                     : ··  ··│ LiNER GL)",
    R"(OBiX LiN │X, Y COORDiNATE OF TEXT "CURRENT COLOR"             : ··  ··│ NER GLOB)",
    R"(iX LiNER │X, Y COORDiNATE OF NEW LiNE                         : ··  ··│ R GLOBiX)",
    R"( LiNER G │X, Y COORDiNATE OF PROMPT "WANNA SAVE YER LiNE"     : ··  ··│ GLOBiX L)",
    R"(iNER GLO │X, Y COORDiNATE OF PROMPT "HANDLE/NAME/ANONYMOUS"   : ··  ··│ OBiX LiN)",
    R"(ER GLOBi │X, Y COORDiNATE OF PROMPT "GLOBiX LiNER VER.. ETC"  : ··  ··│ iX LiNER)",
    R"(GLOBiX L │                                                            │ LiNER GL)",
    R"(OBiX LiN │STARTiNG COLOR   : ··                                       │ NER GLOB)",
    R"(iX LiNER │COLOR OF MENUBAR : F ··  /  B ··                            │ R GLOBiX)",
    R"( LiNER G │COLOR OF NAMES   : UppCase ··  /  LowCase ··                │ GLOBiX L)",
    R"(iNER GLO │NUMBER OF LiNERZ : ·· LiNERZ                                │ OBiX LiN)",
    R"(ER GLOBi │MAXiMUM LENGTH OF THE LiNERZ : ·· CHARZ                     │ iX LiNER)",
    R"(GLOBiX L │MAXiMUM LENGTH OF THE NAMEZ  : ·· CHARZ                     │ LiNER GL)",
    R"(OBiX LiN │                                                            │ NER GLOB)",
    R"(iX LiNER │PATH TO VELTRiN LiNER : ··································· │ R GLOBiX)",
    R"( LiNER G └────────────────────────────────────────────────────────────┘ GLOBiX L)",
    R"(iNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiN)",
    R"(ER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER)",
};
// clang-format on

TextCell PictureCell(int col, int row) {
  return SetupScreen[(row - 1) * kScreenCols + (col - 1)];
}

std::string RowAsUnicode(int row) {
  std::string text;
  for (int col = 1; col <= kScreenCols; ++col) text += Cp437Glyph(PictureCell(col, row).ch, true);
  return text;
}

TEST(SetupScreenPicture, EveryRowMatchesTheDrawing) {
  for (int row = 1; row <= kPictureRows; ++row) {
    EXPECT_EQ(RowAsUnicode(row), kDrawing[row - 1]) << "row " << row;
  }
}

TEST(SetupScreenPicture, BoxAndDotsAreTheirCp437Bytes) {
  EXPECT_EQ(PictureCell(10, 3).ch, 218);
  EXPECT_EQ(PictureCell(11, 3).ch, 196);
  EXPECT_EQ(PictureCell(71, 3).ch, 191);
  EXPECT_EQ(PictureCell(10, 4).ch, 179);
  EXPECT_EQ(PictureCell(71, 21).ch, 179);
  EXPECT_EQ(PictureCell(10, 22).ch, 192);
  EXPECT_EQ(PictureCell(71, 22).ch, 217);
  EXPECT_EQ(PictureCell(65, 5).ch, 250);
  EXPECT_EQ(PictureCell(69, 21).ch, 250);
}

struct AttrCase {
  int col;
  int row;
  uint8_t attr;
};

TEST(SetupScreenPicture, ColoursChangeExactlyWhereTheRangesMeet) {
  const AttrCase cases[] = {
      {1, 1, 0x08},   {80, 2, 0x08},  {9, 3, 0x08},   {10, 3, 0x04},  {21, 3, 0x04},
      {22, 3, 0x0C},  {60, 3, 0x0C},  {61, 3, 0x04},  {71, 3, 0x04},  {72, 3, 0x08},
      {10, 4, 0x04},  {11, 4, 0x0F},  {70, 4, 0x0F},  {71, 4, 0x04},  {72, 4, 0x08},
      {44, 5, 0x03},  {45, 5, 0x0F},  {43, 6, 0x03},  {44, 6, 0x0F},  {49, 8, 0x03},
      {50, 8, 0x0F},  {57, 10, 0x03}, {58, 10, 0x0F}, {62, 11, 0x03}, {62, 5, 0x0F},
      {63, 5, 0x07},  {64, 12, 0x07}, {65, 12, 0x08}, {70, 12, 0x08}, {71, 12, 0x04},
      {72, 12, 0x04}, {73, 12, 0x08}, {27, 14, 0x03}, {28, 14, 0x07}, {30, 14, 0x08},
      {32, 14, 0x0F}, {30, 15, 0x0F}, {32, 15, 0x08}, {36, 15, 0x07}, {39, 15, 0x0F},
      {41, 15, 0x08}, {43, 15, 0x0F}, {30, 16, 0x0F}, {38, 16, 0x08}, {42, 16, 0x07},
      {45, 16, 0x0F}, {53, 16, 0x08}, {55, 16, 0x0F}, {28, 17, 0x07}, {29, 17, 0x0F},
      {30, 17, 0x08}, {32, 17, 0x03}, {39, 17, 0x0F}, {40, 18, 0x07}, {41, 18, 0x03},
      {42, 18, 0x08}, {44, 18, 0x0F}, {45, 18, 0x03}, {50, 18, 0x0F}, {41, 19, 0x0F},
      {32, 21, 0x03}, {33, 21, 0x07}, {34, 21, 0x08}, {69, 21, 0x08}, {70, 21, 0x0F},
      {10, 22, 0x04}, {72, 22, 0x04}, {73, 22, 0x08}, {80, 24, 0x08},
  };
  for (const AttrCase& c : cases) {
    EXPECT_EQ(PictureCell(c.col, c.row).attr, c.attr) << "(" << c.col << ", " << c.row << ")";
  }
}

TEST(SetupScreenPicture, EachKindOfElementHasItsColour) {
  for (int row = 1; row <= kPictureRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const TextCell cell = PictureCell(col, row);
      const bool box = cell.ch == 179 || cell.ch == 191 || cell.ch == 192 || cell.ch == 196 ||
                       cell.ch == 217 || cell.ch == 218;
      const bool outside = col < 10 || col > 72 || row < 3 || row > 22;
      uint8_t expected = cell.attr;
      if (cell.ch == 250 || outside) expected = 0x08;
      if (box) expected = 0x04;
      if (cell.ch == ':') expected = 0x07;
      EXPECT_EQ(cell.attr, expected) << "'" << cell.ch << "' at " << col << "," << row;
    }
  }
  for (int col = 22; col <= 60; ++col) EXPECT_EQ(PictureCell(col, 3).attr, 0x0C);
  for (int col = 11; col <= 44; ++col) EXPECT_EQ(PictureCell(col, 5).attr, 0x03);
}

}  // namespace
