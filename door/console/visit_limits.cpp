// The idle limit and the time left as plain arithmetic on milliseconds.
#include "door/console/visit_limits.h"

#include <algorithm>
#include <climits>

namespace {

constexpr long long kMsPerSecond = 1000;
constexpr long long kMsPerMinute = 60 * kMsPerSecond;
constexpr long long kLongestIdleWarningMs = 30 * kMsPerSecond;
constexpr long long kTimeWarningMs = kMsPerMinute;
constexpr long long kMostSecondsLeft = kMostMinutesLeft * 60LL;

long long IdleEndMs(const VisitLimits& limits) {
  return limits.lastKeyMs + limits.idleMs;
}

std::string Seconds(long long ms) {
  // Rounds up, so a part of a second counts as a whole one: 1000 ms is "1 second", 1001 ms is "2
  // seconds".
  long long seconds = (ms + kMsPerSecond - 1) / kMsPerSecond;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

}  // namespace

VisitLimits StartVisitLimits(int idleSeconds, std::optional<long long> secondsLeft,
                             long long nowMs) {
  VisitLimits limits;
  limits.startMs = nowMs;
  limits.lastKeyMs = nowMs;
  limits.idleMs = idleSeconds > 0 ? idleSeconds * kMsPerSecond : 0;
  // Out of these bounds `endMs` keeps its -1, which NextLimitEvent takes as no time limit.
  if (secondsLeft && *secondsLeft > 0 && *secondsLeft <= kMostSecondsLeft) {
    limits.endMs = nowMs + *secondsLeft * kMsPerSecond;
  }
  return limits;
}

// A third of the limit, at least one second and at most thirty.
long long IdleWarningLeadMs(const VisitLimits& limits) {
  // A limit of 300 seconds gives 100, cut to 30; 60 gives 20; 2 gives 666 ms, raised to a full
  // second.
  return std::clamp(limits.idleMs / 3, kMsPerSecond, kLongestIdleWarningMs);
}

// A minute before the end, or half the visit when it is two minutes or less.
long long TimeWarningLeadMs(const VisitLimits& limits) {
  long long length = limits.endMs - limits.startMs;
  // A visit of 90 seconds is warned 45 seconds before its end, one of ten minutes 60 seconds
  // before.
  return length > 2 * kTimeWarningMs ? kTimeWarningMs : length / 2;
}

NextLimit NextLimitEvent(const VisitLimits& limits) {
  NextLimit next;
  auto consider = [&next](LimitEvent event, long long atMs) {
    // The comparison is strict, so when both limits fall on the same millisecond the idle event,
    // considered first, wins.
    if (next.event == LimitEvent::kNone || atMs < next.atMs) next = NextLimit{event, atMs};
  };
  if (limits.idleMs > 0) {
    long long end = IdleEndMs(limits);
    // Until its warning is marked, a limit offers only that warning, never its end. A look that
    // comes late therefore still gives the warning first and the end on a later look. The end
    // stays counted from the last key, however late the warning was taken.
    consider(limits.idleWarned ? LimitEvent::kIdleEnd : LimitEvent::kIdleWarning,
             limits.idleWarned ? end : end - IdleWarningLeadMs(limits));
  }
  if (limits.endMs >= 0) {
    consider(limits.timeWarned ? LimitEvent::kTimeUp : LimitEvent::kTimeWarning,
             limits.timeWarned ? limits.endMs : limits.endMs - TimeWarningLeadMs(limits));
  }
  return next;
}

int MsUntilNextLimit(const VisitLimits& limits, long long nowMs) {
  NextLimit next = NextLimitEvent(limits);
  if (next.event == LimitEvent::kNone) return -1;
  long long left = next.atMs - nowMs;
  if (left <= 0) return 0;
  // A longer wait is cut to what an int holds; the caller then finds nothing due and asks again.
  return static_cast<int>(std::min<long long>(left, INT_MAX));
}

bool NoteKey(VisitLimits& limits, long long nowMs) {
  limits.lastKeyMs = nowMs;
  bool shown = limits.idleWarned;
  // Clearing the mark makes the idle warning the next idle event again, now counted from this key.
  // `timeWarned` stays as it is, since a key adds no time to the visit.
  limits.idleWarned = false;
  return shown;
}

std::string LimitText(const VisitLimits& limits, LimitEvent event) {
  switch (event) {
    case LimitEvent::kIdleWarning:
      return "Still there? Press a key within " + Seconds(IdleWarningLeadMs(limits)) +
             " or the visit ends.";
    case LimitEvent::kIdleEnd:
      return "No key for " + Seconds(limits.idleMs) + ": BACK TO DA BOARD";
    case LimitEvent::kTimeWarning:
      return Seconds(TimeWarningLeadMs(limits)) + " of your time left.";
    case LimitEvent::kTimeUp:
      return "Your time is up: BACK TO DA BOARD";
    case LimitEvent::kNone:
      break;
  }
  return "";
}

DueLimit TakeDueLimit(VisitLimits& limits, long long nowMs) {
  NextLimit next = NextLimitEvent(limits);
  if (next.event == LimitEvent::kNone || nowMs < next.atMs) return {};
  // The mark moves NextLimitEvent on from the warning to the end. The ends set no mark, so they
  // stay due on every later call.
  if (next.event == LimitEvent::kIdleWarning) limits.idleWarned = true;
  if (next.event == LimitEvent::kTimeWarning) limits.timeWarned = true;
  return {next.event, LimitText(limits, next.event)};
}

LimitLook LookAtLimits(VisitLimits& limits, long long nowMs, bool take) {
  int ms = MsUntilNextLimit(limits, nowMs);
  // Without `take`, a due event is told only by the 0 and stays unmarked for a later look.
  if (ms != 0 || !take) return {{}, ms};
  return {TakeDueLimit(limits, nowMs), 0};
}

WatchAction WatchActionFor(VisitLimits& limits, const DueLimit& due, bool key, long long nowMs) {
  // The key is looked at before `due`, so an idle end handed in with it does not end the visit. A
  // time end is still due at the next look, because NoteKey leaves `endMs` alone.
  if (key) return NoteKey(limits, nowMs) ? WatchAction::kEraseNotice : WatchAction::kNone;
  switch (due.event) {
    case LimitEvent::kNone: return WatchAction::kNone;
    case LimitEvent::kIdleEnd:
    case LimitEvent::kTimeUp: return WatchAction::kEndVisit;
    default: return WatchAction::kShowNotice;
  }
}
