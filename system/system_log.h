// The system log, for the sysop's messages when the program has no console to
// show them on (standard error is the caller's line, the null device, or
// closed): facility user, ident "veltrin".
#pragma once

#include <string_view>

// One message, its CP437 text turned into UTF-8 and its control bytes left out.
void SystemLogLine(std::string_view cp437Text);

// Opens the connection to the system log now, as a program does before it
// confines itself (after that it may open no socket).
void OpenSystemLog();
