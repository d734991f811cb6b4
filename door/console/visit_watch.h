// The visit's idle limit and time left acted upon: the warning on the bottom
// row of the caller's screen (and taken off again at the next key), and the
// end of the visit, which saves nothing and ends like a hang-up with its own
// words to the caller and the sysop, exit code 0. The key waits hand the next
// deadline to the one wait they already do, so nothing polls.
#pragma once

#include <string>
#include <string_view>

#include "door/console/console_channels.h"
#include "door/console/door_key_codes.h"
#include "door/console/visit_limits.h"

// Starts the clock on the visit: `idleSeconds` (0: none) and the call's time left.
void ArmVisitLimits(DoorConsole& console, int idleSeconds);

// What the input pump handed on, acted on as its `action` says: a warning
// shown, the idle warning taken off at a key, or the visit ended. Returns
// the key.
std::optional<DoorKey> WatchVisit(DoorConsole& console, const DueLimit& due, WatchAction action,
                                  std::optional<DoorKey> key);

// The bytes of a notice on the bottom row, the cursor and colours put back
// after it (`colors`: the colour sequence the screen had).
std::string LimitNoticeSend(std::string_view text, std::string_view colors);
// The same cells blanked again.
std::string LimitNoticeEraseSend(std::size_t length, std::string_view colors);
