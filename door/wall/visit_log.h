// What the door tells the sysop's log and history about a visit: where the
// log is (chosen before anything else can fail), the visit's start, and each
// saved liner. Failures and the visit's end reach the log on their own, as
// sysop messages and through EndProgram.
#pragma once

#include <string>
#include <string_view>

#include "common/short_string.h"
#include "door/console/door_options.h"
#include "door/wall/caller_liner.h"

struct CallInfo;

inline constexpr std::string_view kLogFileName = "VELTRIN.LOG";

// --log none, --log FILE, or VELTRIN.LOG in `dataPath`, the data folder
// VLTLINER.CFG names (empty, the door's own folder, when it cannot be read).
void OpenVisitLog(const DoorOptions& options, const ShortString& dataPath);

// The native path of the log or history file `name` in the data folder, as
// the door appends to it.
std::string LoggedDataFile(const ShortString& dataPath, std::string_view name);

// The log's path: --log FILE, else VELTRIN.LOG in `dataPath`.
std::string VisitLogPath(const DoorOptions& options, const ShortString& dataPath);

// Who called, on which node, from which drop file.
void LogVisitStart(const CallInfo& call);

// The liner just saved: a "saved" line in the log and one in LINEHIST.TXT.
void LogSavedLiner(const CallInfo& call, const CallerLiner& liner, const ShortString& dataPath);

// The liner's visible characters, colour codes left out.
std::string PlainLinerText(std::string_view text);
