// A thread that reads a handle Windows cannot wait on for input (a pipe, a
// file, a serial port) into a buffer, and sets an event while bytes or the
// end wait there. The layer's waits use the event, so nothing spins; the
// programs above stay single-threaded and never see the thread.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

struct StreamReader;

// Starts reading `handle`, or returns the reader already reading it. A serial
// port's reads time out now and then so the thread never blocks for good;
// those empty reads are not the end.
StreamReader* StartStreamReader(HANDLE handle, bool serial);

// Set while bytes or the end are waiting to be taken.
HANDLE ReaderEvent(const StreamReader* reader);

// Takes up to `room` bytes. `ended` is set by the first take that finds no
// bytes after the stream ended (end of file or a failed read).
std::string TakeFromReader(StreamReader* reader, std::size_t room, bool& ended);
