// The line's pace: a leaky bucket that empties at the caller's rate.
#include "door/console/line_pace.h"

#include "door/console/text_lines.h"

namespace {

constexpr long long kFastestPacedRate = 115200;
constexpr uint32_t kBitsPerByte = 10;
constexpr uint64_t kNsPerSecond = 1000000000;
constexpr uint64_t kBudgetParts = 4;  // a quarter of a second

}  // namespace

uint32_t LineRateFromNumber(long long bitsPerSecond) {
  if (bitsPerSecond <= 0 || bitsPerSecond > kFastestPacedRate) return 0;
  return static_cast<uint32_t>(bitsPerSecond);
}

uint32_t LineRateFromText(std::string_view text) {
  int value = 0;
  if (ReadInt(text, &value) != NumberRead::Ok) return 0;
  return LineRateFromNumber(value);
}

LinePace PaceForRate(uint32_t bitsPerSecond) {
  LinePace pace;
  pace.bytesPerSecond = bitsPerSecond / kBitsPerByte;
  return pace;
}

uint64_t QueuedAt(const LinePace& pace, uint64_t nowNs) {
  if (pace.queued == 0 || pace.bytesPerSecond == 0) return 0;
  uint64_t elapsed = nowNs > pace.sinceNs ? nowNs - pace.sinceNs : 0;
  uint64_t drainNs = pace.queued * kNsPerSecond / pace.bytesPerSecond;
  if (elapsed >= drainNs) return 0;
  return pace.queued - elapsed * pace.bytesPerSecond / kNsPerSecond;
}

void NoteSent(LinePace& pace, std::size_t bytes, uint64_t nowNs) {
  pace.queued = QueuedAt(pace, nowNs) + bytes;
  pace.sinceNs = nowNs;
}

void NoteMeasured(LinePace& pace, uint64_t queued, uint64_t nowNs) {
  uint64_t byRate = QueuedAt(pace, nowNs);
  pace.queued = queued < byRate ? queued : byRate;
  pace.sinceNs = nowNs;
}

uint64_t RoomBudget(const LinePace& pace) {
  return pace.bytesPerSecond / kBudgetParts;
}

bool HasRoom(const LinePace& pace, uint64_t nowNs) {
  return QueuedAt(pace, nowNs) <= RoomBudget(pace);
}

bool FitsRoom(const LinePace& pace, std::size_t bytes) {
  return !IsPaced(pace) || bytes <= RoomBudget(pace);
}
