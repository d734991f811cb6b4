// The bytes that put the sysop's terminal back on the way out (colour reset,
// cursor shown), held for every way out of the program, a fatal signal's
// included, and given out once. Kept apart from the writing, which is each
// system's.
#pragma once

// Extra bytes to write to the terminal on the way out; the editor sets them,
// the door leaves none.
void SetTerminalResetBytes(const char* bytes);

// The bytes not yet written, taken: null when none were set or they were
// taken before.
const char* TakeTerminalResetBytes();
