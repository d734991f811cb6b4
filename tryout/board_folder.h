// The try-out board: a folder laid out as a sysop's door folder would be, with
// the demo's screen and a few liners, plus the drop files for each call.
#pragma once

#include <string>

#include "tryout/drop_files.h"

// Gives `folder` what the door needs to run, keeping any VLTLINER.CFG,
// LINESCRN.ANS or LINEDATA.DAT already there (so a sysop may try their own):
// the default configuration, a copy of `screenPath`, and a wall with a few
// liners. Returns an empty string, or what went wrong, for the sysop.
std::string PrepareBoard(const std::string& folder, const std::string& screenPath);

// DOOR32.SYS in `folder` and EXITINFO.BBS and USERON.BBS in `folder`/ra for
// this caller, replacing the last caller's.
std::string WriteCallFiles(const std::string& folder, const TryoutCaller& caller);

// `folder` as an absolute path without symbolic links, once it exists; the
// door runs in it. Empty when it cannot be found.
std::string AbsoluteFolder(const std::string& folder);

// Where the call files go.
std::string Door32Path(const std::string& folder);
std::string RaFolder(const std::string& folder);
