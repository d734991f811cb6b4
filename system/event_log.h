// The program's log: where its lines go and the one function that writes
// them. Each line is
//   <UTC time> <source> <event>[ key="value"]...
// for example
//   2026-12-23T23:45:12Z node=1 pid=4242 saved text="hi all" signed="handle" ...
// with every value escaped (log_text.h). The sysop's messages are logged too,
// as event "message", so each failure and its detail line reach the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Log files stay below this size; the one old file holds as much again.
inline constexpr std::size_t kLogLimitBytes = 1 << 20;

// Lines go to the native `path`, rotating under `lockPath`; `source` names
// the writer ("node=1 pid=4242"). Lines logged before this call were held and
// are written now.
void SetEventLog(std::string_view path, std::string_view lockPath, std::string_view source);

// The writer's name from now on, once it is known.
void SetEventLogSource(std::string_view source);

// No log: held lines are dropped and later ones ignored.
void TurnEventLogOff();

// The log's path and its rotation lock's, as SetEventLog named them; empty
// while there is none.
std::string EventLogPath();
std::string EventLogLockPath();

// Appends one line. A line that cannot be written is dropped; the first such
// failure is told once on the sysop's console, and the program goes on.
void LogEvent(std::string_view event, std::string_view fields);

// A sysop message ("■ text" + BEL) as event "message", text without the
// marker, the BEL, trailing spaces and any screen sequences (a clear screen
// sent with it).
void LogSysopMessage(std::string_view cp437Text);
