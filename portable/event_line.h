// The shape of one line of the program's log,
//   <UTC time> <source> <event>[ key="value"]...
// built from its parts. A line made before the writer's name is known leaves
// the source out, and gets it when the log is opened.
#pragma once

#include <string>
#include <string_view>

// "<time> <event><fields>\n": `fields` as LogField made them, each with its
// leading space.
std::string EventLine(std::string_view time, std::string_view event, std::string_view fields);

// The line with the writer's name after its time: "<time> <source> <event>...".
std::string WithEventSource(std::string_view line, std::string_view source);

// A sysop message ("■ text" + BEL) as the log's escaped text: without the
// marker, the BEL, trailing spaces and any screen sequences (a clear screen
// sent with it).
std::string SysopMessageLogText(std::string_view cp437Text);
