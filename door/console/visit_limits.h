// How long a visit may last: an idle limit (no key from either side for so
// many seconds) and the caller's time left from the drop file, each with one
// warning shortly before it ends the visit. Pure: times are monotonic
// milliseconds given by the caller; visit_watch.h acts on what this decides.
#pragma once

#include <optional>
#include <string>

inline constexpr int kDefaultIdleSeconds = 300;
// A drop file's time left above this many minutes (a day) is no limit of the
// door's own: a host not known to write seconds may still write them there,
// EleBBS writes up to 32,699, and the host enforces its own limit anyway.
inline constexpr int kMostMinutesLeft = 1440;

struct VisitLimits {
  long long idleMs = 0;     // 0: no idle limit
  long long lastKeyMs = 0;  // the start of the visit, then the last key from either side
  long long endMs = -1;     // when the caller's time runs out; -1: never
  long long startMs = 0;
  bool idleWarned = false;  // the idle warning is on the caller's screen
  bool timeWarned = false;
};

enum class LimitEvent { kNone, kIdleWarning, kIdleEnd, kTimeWarning, kTimeUp };

struct NextLimit {
  LimitEvent event = LimitEvent::kNone;
  long long atMs = -1;  // -1 with kNone
};

// The limits of a visit starting at `nowMs`: `idleSeconds` (0: none) and the
// drop file's time left in seconds (none, 0 or less, or above kMostMinutesLeft
// minutes: no limit of the door's own).
VisitLimits StartVisitLimits(int idleSeconds, std::optional<long long> secondsLeft,
                             long long nowMs);

// The next thing that happens if no key comes: a warning or an end, and when.
NextLimit NextLimitEvent(const VisitLimits& limits);

// Milliseconds from `nowMs` until the next event (0 when it is due), or -1.
int MsUntilNextLimit(const VisitLimits& limits, long long nowMs);

// A key from either side: the idle count starts again. True when the idle
// warning was showing and should be taken off the screen.
bool NoteKey(VisitLimits& limits, long long nowMs);

// How long before the end each warning comes.
long long IdleWarningLeadMs(const VisitLimits& limits);
long long TimeWarningLeadMs(const VisitLimits& limits);

// A warning or an end that has come, with the caller's words for it.
struct DueLimit {
  LimitEvent event = LimitEvent::kNone;  // kNone: nothing is due
  std::string text;
};

// What is due at `nowMs`, if anything; a warning due is marked shown, so it
// comes once.
DueLimit TakeDueLimit(VisitLimits& limits, long long nowMs);

// One look at the limits at `nowMs`: what has come, taken only when `take`
// (so a warning comes once), and how long until the next (0: due, -1: none).
struct LimitLook {
  DueLimit due;
  int msUntilNext = -1;
};
LimitLook LookAtLimits(VisitLimits& limits, long long nowMs, bool take);

// What the visit's watch does for one event of the input pump: a limit that
// came (`due`) or a key from either side (`key`, which starts the idle count
// again). Either a warning goes up, the idle warning that was showing comes
// down, the visit ends, or nothing.
enum class WatchAction { kNone, kShowNotice, kEraseNotice, kEndVisit };
WatchAction WatchActionFor(VisitLimits& limits, const DueLimit& due, bool key, long long nowMs);

// The caller's words for each event, in code page 437.
std::string LimitText(const VisitLimits& limits, LimitEvent event);
