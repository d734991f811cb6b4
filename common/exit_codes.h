// Exit codes a host or a script can read, shared by the door and the editor.
// 1, 100 and 255 keep their long-standing meanings; a failed file operation
// exits with its errno (1 to 133 on Linux), so the start-up failures below
// take codes above that range.
#pragma once

inline constexpr int kExitNormal = 0;
inline constexpr int kExitMissingFile = 1;    // VLTLINER.CFG or LINESCRN.ANS; the editor's normal end
inline constexpr int kExitShortRecord = 100;  // a file shorter than its record
inline constexpr int kExitCtrlC = 255;

inline constexpr int kExitBadCommandLine = 240;  // the usage was shown
inline constexpr int kExitNoDropFile = 241;      // the host's drop file is missing or unreadable
inline constexpr int kExitBadDropFile = 242;     // the drop file is there but broken
inline constexpr int kExitNoLine = 243;          // the caller's line is not usable
inline constexpr int kExitSmallTerminal = 244;   // the editor's form does not fit the terminal
inline constexpr int kExitNoConnection = 245;    // --connect: the host's port refused or failed
