// The animations' switch-point tables, one frame per line, expanded into
// frames once on first use.
#include "door/wall/prompt_frames.h"

#include <algorithm>

namespace {

// Turns compact tables of colour switches into the ready-to-send strings of the three prompt
// animations. Each source function returns one table, Expand runs BuildFrame over its rows, and
// the public accessors keep the finished sequence in a function-local static, so the work is done
// on first use and callers share one copy by reference. A row states just the colour changes
// inside its own frame: what is on at the end of one frame is still on at the start of the next,
// so rows depend on their order and must be edited together with their neighbours.
struct FrameSource {
  std::string_view text;
  std::vector<SwitchPoint> points;
};

constexpr std::string_view kEsc = "\x1B[";

// One frame per source in table order. The frames are strings of their own and keep no view into
// the sources.
FrameSequence Expand(const std::vector<FrameSource>& sources) {
  FrameSequence frames;
  for (const FrameSource& source : sources)
    frames.push_back(BuildFrame(source.text, source.points));
  return frames;
}

// The glint's edges are white (37) around a cyan (36) centre on dark grey (30).
const std::vector<FrameSource>& SaveSources() {
  // The glint's centre moves one place a frame, from 0 in the second frame to 21, just past the
  // text, in the last. Where it falls on a space, as at place 5, one white run covers it: {4, 37},
  // {7, 30}. The first frame's "0;1" turns on the bold that makes 30 show as dark grey. A row
  // without a point at 0 starts in the grey the row before ended on; the last two rows set 30 at 0
  // because the rows before them end in white and cyan.
  static const std::vector<FrameSource> sources = {
      {kSavePromptText, {{0, "0;1"}, {1, "30"}}},
      {kSavePromptText, {{0, "36"}, {1, "37"}, {2, "30"}}},
      {kSavePromptText, {{0, "37"}, {1, "36"}, {2, "37"}, {3, "30"}}},
      {kSavePromptText, {{1, "37"}, {2, "36"}, {3, "37"}, {4, "30"}}},
      {kSavePromptText, {{2, "37"}, {3, "36"}, {4, "37"}, {6, "30"}}},
      {kSavePromptText, {{3, "37"}, {4, "36"}, {6, "30"}}},
      {kSavePromptText, {{4, "37"}, {7, "30"}}},
      {kSavePromptText, {{6, "36"}, {7, "37"}, {8, "30"}}},
      {kSavePromptText, {{6, "37"}, {7, "36"}, {8, "37"}, {9, "30"}}},
      {kSavePromptText, {{7, "37"}, {8, "36"}, {9, "37"}, {11, "30"}}},
      {kSavePromptText, {{8, "37"}, {9, "36"}, {11, "30"}}},
      {kSavePromptText, {{9, "37"}, {12, "30"}}},
      {kSavePromptText, {{11, "36"}, {12, "37"}, {13, "30"}}},
      {kSavePromptText, {{11, "37"}, {12, "36"}, {13, "37"}, {15, "30"}}},
      {kSavePromptText, {{12, "37"}, {13, "36"}, {15, "30"}}},
      {kSavePromptText, {{13, "37"}, {16, "30"}}},
      {kSavePromptText, {{15, "36"}, {16, "37"}, {17, "30"}}},
      {kSavePromptText, {{15, "37"}, {16, "36"}, {17, "37"}, {18, "30"}}},
      {kSavePromptText, {{16, "37"}, {17, "36"}, {18, "37"}, {19, "30"}}},
      {kSavePromptText, {{17, "37"}, {18, "36"}, {19, "37"}, {20, "30"}}},
      {kSavePromptText, {{18, "37"}, {19, "36"}, {20, "37"}}},
      {kSavePromptText, {{0, "30"}, {19, "37"}, {20, "36"}}},
      {kSavePromptText, {{0, "30"}, {20, "37"}, {21, "0"}}},
  };
  return sources;
}

// The partial texts put a blank where a hotkey is missing, so all have the same 31 characters.
// That keeps the letters at places 1, 12 and 21 in each table row, and lets a frame drawn over the
// last one cover it exactly.
constexpr std::string_view kNoHotkeys = "( )ANDLE / ( )AME / ( )NONYMOUS";
constexpr std::string_view kH = "(H)ANDLE / ( )AME / ( )NONYMOUS";
constexpr std::string_view kHN = "(H)ANDLE / (N)AME / ( )NONYMOUS";
constexpr std::string_view kHNA = kAuthorPromptText;
constexpr std::string_view kNA = "( )ANDLE / (N)AME / (A)NONYMOUS";
constexpr std::string_view kA = "( )ANDLE / ( )AME / (A)NONYMOUS";

// Each hotkey lights up in the reset colour (0), then turns white (37) on the
// dark grey (30) of the rest.
const std::vector<FrameSource>& AuthorSources() {
  // A letter comes in dark grey, flashes in the reset colour, turns white, and leaves by the same
  // steps backwards: H appears in frame 2, flashes in 3, is white from 4 to 8, flashes in 9, is
  // grey in 10 and gone in 11. The "0" of a flash also drops bold, so the point after it must be
  // "1;30"; a bare "30" would give black. The empty row draws its whole text in the colour carried
  // over.
  static const std::vector<FrameSource> sources = {
      {kNoHotkeys, {{0, "1;30"}}},
      {kH, {}},
      {kH, {{1, "0"}, {2, "1;30"}}},
      {kHN, {{1, "37"}, {2, "30"}}},
      {kHN, {{1, "37"}, {2, "30"}, {12, "0"}, {13, "1;30"}}},
      {kHNA, {{1, "37"}, {2, "30"}, {12, "37"}, {13, "30"}}},
      {kHNA, {{1, "37"}, {2, "30"}, {12, "37"}, {13, "30"}, {21, "0"}, {22, "1;30"}}},
      {kHNA, {{1, "37"}, {2, "30"}, {12, "37"}, {13, "30"}, {21, "37"}, {22, "30"}}},
      {kHNA, {{1, "0"}, {2, "1;30"}, {12, "37"}, {13, "30"}, {21, "37"}, {22, "30"}}},
      {kHNA, {{12, "37"}, {13, "30"}, {21, "37"}, {22, "30"}}},
      {kNA, {{12, "0"}, {13, "1;30"}, {21, "37"}, {22, "30"}}},
      {kNA, {{21, "37"}, {22, "30"}}},
      {kA, {{21, "0"}, {22, "1;30"}}},
      {kA, {{31, "0"}}},
  };
  return sources;
}

// White highlights sweep in from both ends of each word group and meet in
// the middle, then run back out: the second half replays the first.
// clang-format off
const std::vector<SwitchPoint> kCreditsStep1 = {{1, "37"}, {2, "30"}, {12, "37"}, {13, "30"}, {15, "37"}, {16, "30"}, {27, "37"}, {28, "30"}, {30, "37"}, {31, "30"}, {41, "37"}, {42, "30"}, {43, "37"}, {45, "30"}};
const std::vector<SwitchPoint> kCreditsStep2 = {{2, "37"}, {3, "30"}, {11, "37"}, {12, "30"}, {16, "37"}, {17, "30"}, {25, "37"}, {27, "30"}, {31, "37"}, {32, "30"}, {40, "37"}, {41, "30"}, {45, "37"}, {46, "30"}};
// Ends in white at the last character (47) with no switch back, so whichever row follows this step
// has to begin with {0, "30"}.
const std::vector<SwitchPoint> kCreditsStep4 = {{4, "37"}, {5, "30"}, {9, "37"}, {10, "30"}, {18, "37"}, {19, "30"}, {23, "37"}, {24, "30"}, {34, "37"}, {35, "30"}, {38, "37"}, {39, "30"}, {47, "37"}};

const std::vector<FrameSource>& CreditsSources() {
  constexpr std::string_view t = kCreditsText;
  // Rows 8 to 13 mirror rows 6 to 1 around the seventh. The point at 48, the text's length, puts
  // the reset after the last character, so the pass ends with the colours off.
  static const std::vector<FrameSource> sources = {
      {t, {{0, "0;1"}, {1, "30"}, {13, "37"}, {15, "30"}, {28, "37"}, {30, "30"}, {42, "37"}, {43, "30"}}},
      {t, kCreditsStep1},
      {t, kCreditsStep2},
      {t, {{3, "37"}, {4, "30"}, {10, "37"}, {11, "30"}, {17, "37"}, {18, "30"}, {24, "37"}, {25, "30"}, {32, "37"}, {34, "30"}, {39, "37"}, {40, "30"}, {46, "37"}, {47, "30"}}},
      {t, kCreditsStep4},
      {t, {{0, "30"}, {5, "37"}, {6, "30"}, {8, "37"}, {9, "30"}, {19, "37"}, {20, "30"}, {21, "37"}, {23, "30"}, {35, "37"}, {36, "30"}, {37, "37"}, {38, "30"}}},
      {t, {{6, "37"}, {8, "30"}, {20, "37"}, {21, "30"}, {36, "37"}, {37, "30"}}},
      {t, {{5, "37"}, {6, "30"}, {8, "37"}, {9, "30"}, {19, "37"}, {20, "30"}, {21, "37"}, {23, "30"}, {35, "37"}, {36, "30"}, {37, "37"}, {38, "30"}}},
      {t, kCreditsStep4},
      {t, {{0, "30"}, {3, "37"}, {4, "30"}, {10, "37"}, {11, "30"}, {17, "37"}, {18, "30"}, {24, "37"}, {25, "30"}, {32, "37"}, {34, "30"}, {39, "37"}, {40, "30"}, {46, "37"}, {47, "30"}}},
      {t, kCreditsStep2},
      {t, kCreditsStep1},
      {t, {{0, "37"}, {1, "30"}, {13, "37"}, {15, "30"}, {28, "37"}, {30, "30"}, {42, "37"}, {43, "30"}, {48, "0"}}},
  };
  return sources;
}
// clang-format on

}  // namespace

// The points in the order of their places, those at one place in table
// order; then the text between each place and the next goes out whole.
std::string BuildFrame(std::string_view text, const std::vector<SwitchPoint>& points) {
  // Sorted on a copy, so a table may list its points in any order. Ascending places also keep
  // `point.at - copied` below from going under zero.
  std::vector<SwitchPoint> byPlace = points;
  std::stable_sort(byPlace.begin(), byPlace.end(),
                   [](const SwitchPoint& a, const SwitchPoint& b) { return a.at < b.at; });
  std::string frame;
  std::size_t copied = 0;
  for (const SwitchPoint& point : byPlace) {
    // Once one point lies past the end, the sorted ones after it do too. A point exactly at the
    // end still counts, which is how a closing reset gets in.
    if (point.at > text.size()) break;  // past the end: never reached
    frame.append(text.substr(copied, point.at - copied));
    copied = point.at;
    // With the points {0, 36}, {1, 37}, {2, 30} the save question becomes ESC[36m W ESC[37m A
    // ESC[30m and then the rest from place 2, without the spaces shown here.
    frame.append(kEsc).append(point.sgr).append("m");
  }
  frame.append(text.substr(copied));
  return frame;
}

std::string VisibleText(std::string_view frame) {
  std::string text;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // An ESC without a "[" after it is not a sequence here and stays in the text.
    if (frame.compare(i, kEsc.size(), kEsc) != 0) {
      text.push_back(frame[i]);
      continue;
    }
    std::size_t end = frame.find('m', i);
    // Stops on the "m" itself, which the loop's step then passes. A sequence with no "m" swallows
    // the rest of the frame.
    i = end == std::string_view::npos ? frame.size() : end;
  }
  return text;
}

const FrameSequence& SavePromptFrames() {
  static const FrameSequence frames = Expand(SaveSources());
  return frames;
}

const FrameSequence& AuthorPromptFrames() {
  static const FrameSequence frames = Expand(AuthorSources());
  return frames;
}

const FrameSequence& CreditsFrames() {
  static const FrameSequence frames = Expand(CreditsSources());
  return frames;
}
