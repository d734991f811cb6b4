// The art is drawn from a fixed pseudo-random sequence, so every run of the
// benchmark sends the same bytes.
#include "bench/bench_art.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kColumns = 79;  // one short of the edge, as editors save it
constexpr std::string_view kTitleRow = " -=[ t h e   w a l l ]=-  node 1  -  est. 1994 ";

struct ArtRandom {
  uint32_t state = 0x2545F491u;
};

uint32_t NextRandom(ArtRandom& random) {
  uint32_t x = random.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  random.state = x;
  return x;
}

int Below(ArtRandom& random, int bound) {
  return static_cast<int>(NextRandom(random) % bound);
}

// Shading from light to solid, and the half blocks that round the shapes.
constexpr std::array<char, 8> kBlocks = {'\xB0', '\xB1', '\xB2', '\xDB',
                                         '\xDC', '\xDF', '\xDD', '\xDE'};

// Sky at the top, the logo band in the middle, ground at the bottom.
struct Band {
  std::array<int, 3> foregrounds;
  int background;
};

Band BandOf(int row, int rows) {
  if (row < rows / 4) return {{34, 36, 37}, 40};
  if (row < rows * 3 / 5) return {{36, 35, 33}, 44};
  return {{32, 33, 31}, 40};
}

std::string Sgr(bool bright, int foreground, int background) {
  return "\x1B[" + std::string(bright ? "1;" : "0;") + std::to_string(foreground) + ";" +
         std::to_string(background) + "m";
}

std::string ArtRow(ArtRandom& random, int row, int rows) {
  Band band = BandOf(row, rows);
  std::string line;
  int column = 0;
  while (column < kColumns) {
    int run = 1 + Below(random, 6);
    if (column + run > kColumns) run = kColumns - column;
    if (Below(random, 7) == 0) {
      // A gap: editors save empty cells as a cursor move, not as spaces.
      line += "\x1B[" + std::to_string(run) + "C";
    } else {
      line += Sgr(Below(random, 2) == 0, band.foregrounds[Below(random, 3)], band.background);
      char block = kBlocks[Below(random, static_cast<int>(kBlocks.size()))];
      line.append(static_cast<std::size_t>(run), block);
    }
    column += run;
  }
  return line;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

// SAUCE: the editors' 128-byte record of title, author and size, after Ctrl-Z.
std::string SauceRecord(int rows) {
  std::string record = "SAUCE00";
  record += Padded("the wall", 35);
  record += Padded("bench", 20);
  record += Padded("veltrin", 20);
  record += Padded("19940101", 8);
  record += std::string(4, '\0');  // file size, left out
  record += '\x01';                // data type: character
  record += '\x01';                // file type: ANSi
  record += static_cast<char>(80);
  record += '\0';
  record += static_cast<char>(rows);
  record += '\0';
  record.resize(128, '\0');
  return record;
}

}  // namespace

std::string BenchBackgroundArt(int rows) {
  ArtRandom random;
  std::string art = "\x1B[0m\x1B[2J";
  for (int row = 0; row < rows; ++row) {
    if (row == rows / 2) {
      art += Sgr(true, 37, 44) + std::string(kTitleRow);
      art += "\x1B[" + std::to_string(kColumns - kTitleRow.size()) + "C";
    } else {
      art += ArtRow(random, row, rows);
    }
    if (row + 1 < rows) art += "\r\n";
  }
  art += "\x1B[0m\x1A";
  art += SauceRecord(rows);
  return art;
}
