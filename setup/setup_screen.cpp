// The editor's background picture, kept as it looks: the rows as text with a
// few stand-ins for the box characters and the empty-field dots, and the
// colours as inclusive column ranges per row. Both are expanded into cells at
// compile time, which also proves every cell gets exactly one attribute.
#include "setup/setup_screen.h"

#include <cstdint>
#include <string_view>

namespace {

// Stand-ins in the rows below; none of these characters is in the picture's
// own text.
//   |  179  vertical line        <  218  top left corner     [  192  bottom left
//   -  196  horizontal line      >  191  top right corner    ]  217  bottom right
//   ~  250  middle dot: an empty field's cell
constexpr uint8_t PictureByte(char c) {
  switch (c) {
    case '|': return 179;
    case '-': return 196;
    case '<': return 218;
    case '>': return 191;
    case '[': return 192;
    case ']': return 217;
    case '~': return 250;
    default: return static_cast<uint8_t>(c);
  }
}

// clang-format off
constexpr std::array<std::string_view, kPictureRows> kRows = {
    "GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GL",
    "OBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOB",
    "iX LiNER <---------- GLOBiX LiNER VERSiON 1.0 CONFiGURATiON ---------->ER GLOBiX",
    " LiNER G |                                                      X   Y | GLOBiX L",
    "iNER GLO |X, Y COORDiNATE OF THE FiRST LiNER                  : ~~  ~~| OBiX LiN",
    "ER GLOBi |X, Y COORDiNATE OF THE FiRST NAME                   : ~~  ~~| iX LiNER",
    "GLOBiX L |X, Y COORDiNATE OF THE MENU BAR                     : ~~  ~~| LiNER GL",
    "OBiX LiN |X, Y COORDiNATE OF TEXT \"CURRENT COLOR\"             : ~~  ~~| NER GLOB",
    "iX LiNER |X, Y COORDiNATE OF NEW LiNE                         : ~~  ~~| R GLOBiX",
    " LiNER G |X, Y COORDiNATE OF PROMPT \"WANNA SAVE YER LiNE\"     : ~~  ~~| GLOBiX L",
    "iNER GLO |X, Y COORDiNATE OF PROMPT \"HANDLE/NAME/ANONYMOUS\"   : ~~  ~~| OBiX LiN",
    "ER GLOBi |X, Y COORDiNATE OF PROMPT \"GLOBiX LiNER VER.. ETC\"  : ~~  ~~| iX LiNER",
    "GLOBiX L |                                                            | LiNER GL",
    "OBiX LiN |STARTiNG COLOR   : ~~                                       | NER GLOB",
    "iX LiNER |COLOR OF MENUBAR : F ~~  /  B ~~                            | R GLOBiX",
    " LiNER G |COLOR OF NAMES   : UppCase ~~  /  LowCase ~~                | GLOBiX L",
    "iNER GLO |NUMBER OF LiNERZ : ~~ LiNERZ                                | OBiX LiN",
    "ER GLOBi |MAXiMUM LENGTH OF THE LiNERZ : ~~ CHARZ                     | iX LiNER",
    "GLOBiX L |MAXiMUM LENGTH OF THE NAMEZ  : ~~ CHARZ                     | LiNER GL",
    "OBiX LiN |                                                            | NER GLOB",
    "iX LiNER |PATH TO VELTRiN LiNER : ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ | R GLOBiX",
    " LiNER G [------------------------------------------------------------] GLOBiX L",
    "iNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiN",
    "ER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER GLOBiX LiNER",
};

struct AttributeRange {
  int row;
  int first;  // columns, inclusive
  int last;
  uint8_t attr;
};

// 08h dark grey: background lettering and empty-field dots; 04h red: the box;
// 0Ch light red: the title; 03h cyan: labels and unit words; 07h light grey:
// colons and "/"; 0Fh white: "X", "Y", "F", "B", "UppCase", "LowCase", blanks.
constexpr AttributeRange kAttributes[] = {
    {1, 1, 80, 0x08},
    {2, 1, 80, 0x08},
    {3, 1, 9, 0x08}, {3, 10, 21, 0x04}, {3, 22, 60, 0x0C}, {3, 61, 71, 0x04}, {3, 72, 80, 0x08},
    {4, 1, 9, 0x08}, {4, 10, 10, 0x04}, {4, 11, 70, 0x0F}, {4, 71, 71, 0x04}, {4, 72, 80, 0x08},
    {5, 1, 9, 0x08}, {5, 10, 10, 0x04}, {5, 11, 44, 0x03}, {5, 45, 62, 0x0F}, {5, 63, 64, 0x07},
        {5, 65, 70, 0x08}, {5, 71, 72, 0x04}, {5, 73, 80, 0x08},
    {6, 1, 9, 0x08}, {6, 10, 10, 0x04}, {6, 11, 43, 0x03}, {6, 44, 62, 0x0F}, {6, 63, 64, 0x07},
        {6, 65, 70, 0x08}, {6, 71, 72, 0x04}, {6, 73, 80, 0x08},
    {7, 1, 9, 0x08}, {7, 10, 10, 0x04}, {7, 11, 41, 0x03}, {7, 42, 62, 0x0F}, {7, 63, 64, 0x07},
        {7, 65, 70, 0x08}, {7, 71, 72, 0x04}, {7, 73, 80, 0x08},
    {8, 1, 9, 0x08}, {8, 10, 10, 0x04}, {8, 11, 49, 0x03}, {8, 50, 62, 0x0F}, {8, 63, 64, 0x07},
        {8, 65, 70, 0x08}, {8, 71, 72, 0x04}, {8, 73, 80, 0x08},
    {9, 1, 9, 0x08}, {9, 10, 10, 0x04}, {9, 11, 37, 0x03}, {9, 38, 62, 0x0F}, {9, 63, 64, 0x07},
        {9, 65, 70, 0x08}, {9, 71, 72, 0x04}, {9, 73, 80, 0x08},
    {10, 1, 9, 0x08}, {10, 10, 10, 0x04}, {10, 11, 57, 0x03}, {10, 58, 62, 0x0F}, {10, 63, 64, 0x07},
        {10, 65, 70, 0x08}, {10, 71, 72, 0x04}, {10, 73, 80, 0x08},
    {11, 1, 9, 0x08}, {11, 10, 10, 0x04}, {11, 11, 62, 0x03}, {11, 63, 64, 0x07},
        {11, 65, 70, 0x08}, {11, 71, 72, 0x04}, {11, 73, 80, 0x08},
    {12, 1, 9, 0x08}, {12, 10, 10, 0x04}, {12, 11, 62, 0x03}, {12, 63, 64, 0x07},
        {12, 65, 70, 0x08}, {12, 71, 72, 0x04}, {12, 73, 80, 0x08},
    {13, 1, 9, 0x08}, {13, 10, 10, 0x04}, {13, 11, 70, 0x0F}, {13, 71, 72, 0x04}, {13, 73, 80, 0x08},
    {14, 1, 9, 0x08}, {14, 10, 10, 0x04}, {14, 11, 27, 0x03}, {14, 28, 29, 0x07}, {14, 30, 31, 0x08},
        {14, 32, 70, 0x0F}, {14, 71, 72, 0x04}, {14, 73, 80, 0x08},
    {15, 1, 9, 0x08}, {15, 10, 10, 0x04}, {15, 11, 27, 0x03}, {15, 28, 29, 0x07}, {15, 30, 31, 0x0F},
        {15, 32, 35, 0x08}, {15, 36, 38, 0x07}, {15, 39, 40, 0x0F}, {15, 41, 42, 0x08},
        {15, 43, 70, 0x0F}, {15, 71, 72, 0x04}, {15, 73, 80, 0x08},
    {16, 1, 9, 0x08}, {16, 10, 10, 0x04}, {16, 11, 27, 0x03}, {16, 28, 29, 0x07}, {16, 30, 37, 0x0F},
        {16, 38, 41, 0x08}, {16, 42, 44, 0x07}, {16, 45, 52, 0x0F}, {16, 53, 54, 0x08},
        {16, 55, 70, 0x0F}, {16, 71, 72, 0x04}, {16, 73, 80, 0x08},
    {17, 1, 9, 0x08}, {17, 10, 10, 0x04}, {17, 11, 27, 0x03}, {17, 28, 28, 0x07}, {17, 29, 29, 0x0F},
        {17, 30, 31, 0x08}, {17, 32, 38, 0x03}, {17, 39, 70, 0x0F}, {17, 71, 72, 0x04},
        {17, 73, 80, 0x08},
    {18, 1, 9, 0x08}, {18, 10, 10, 0x04}, {18, 11, 39, 0x03}, {18, 40, 40, 0x07}, {18, 41, 41, 0x03},
        {18, 42, 43, 0x08}, {18, 44, 44, 0x0F}, {18, 45, 49, 0x03}, {18, 50, 70, 0x0F},
        {18, 71, 72, 0x04}, {18, 73, 80, 0x08},
    {19, 1, 9, 0x08}, {19, 10, 10, 0x04}, {19, 11, 39, 0x03}, {19, 40, 40, 0x07}, {19, 41, 41, 0x0F},
        {19, 42, 43, 0x08}, {19, 44, 44, 0x0F}, {19, 45, 49, 0x03}, {19, 50, 70, 0x0F},
        {19, 71, 72, 0x04}, {19, 73, 80, 0x08},
    {20, 1, 9, 0x08}, {20, 10, 10, 0x04}, {20, 11, 70, 0x0F}, {20, 71, 72, 0x04}, {20, 73, 80, 0x08},
    {21, 1, 9, 0x08}, {21, 10, 10, 0x04}, {21, 11, 32, 0x03}, {21, 33, 33, 0x07}, {21, 34, 69, 0x08},
        {21, 70, 70, 0x0F}, {21, 71, 72, 0x04}, {21, 73, 80, 0x08},
    {22, 1, 9, 0x08}, {22, 10, 72, 0x04}, {22, 73, 80, 0x08},
    {23, 1, 80, 0x08},
    {24, 1, 80, 0x08},
};
// clang-format on

constexpr bool RowsAreFullWidth() {
  for (std::string_view row : kRows) {
    if (row.size() != kScreenCols) return false;
  }
  return true;
}

constexpr bool EveryCellColouredOnce() {
  std::array<int, kPictureCells> hits{};
  for (const AttributeRange& range : kAttributes) {
    if (range.row < 1 || range.row > kPictureRows || range.first < 1 || range.first > range.last ||
        range.last > kScreenCols) {
      return false;
    }
    for (int col = range.first; col <= range.last; ++col) {
      ++hits[(range.row - 1) * kScreenCols + (col - 1)];
    }
  }
  for (int h : hits) {
    if (h != 1) return false;
  }
  return true;
}

static_assert(RowsAreFullWidth(), "every picture row is 80 characters");
static_assert(EveryCellColouredOnce(), "the colour ranges cover each cell exactly once");

constexpr std::array<TextCell, kPictureCells> BuildPicture() {
  std::array<TextCell, kPictureCells> cells{};
  for (int row = 0; row < kPictureRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      cells[row * kScreenCols + col].ch = PictureByte(kRows[row][col]);
    }
  }
  for (const AttributeRange& range : kAttributes) {
    for (int col = range.first; col <= range.last; ++col) {
      cells[(range.row - 1) * kScreenCols + (col - 1)].attr = range.attr;
    }
  }
  return cells;
}

}  // namespace

constexpr std::array<TextCell, kPictureCells> SetupScreen = BuildPicture();
