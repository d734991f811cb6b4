// `veltrin --check [FOLDER|DROPFILE]`: everything a visit does before its
// first byte to a caller, without a caller. The door's own start-up readers
// run inside a start-up trial (portable/start_trial.h), so each item is
// checked by the very code a visit runs and fails with its words: the
// configuration and the values the door would change, the drop file when one
// is given, the screen, the wall, whether a save would succeed, the log and
// the history. One line per item on standard output.
#pragma once

#include <string>
#include <vector>

#include "door/console/door_options.h"

enum class CheckMark { Ok, Changed, Skipped, Failed };

struct CheckLine {
  CheckMark mark = CheckMark::Ok;
  std::string item;   // the file or the step: "VLTLINER.CFG", "save", ...
  std::string words;  // the path and what was found, or the problem with the path
  int code = 0;       // for Failed: the exit code the visit would end with
};

// The report's text: one line per item, then the verdict.
std::string CheckReport(const std::string& doorFolder, const std::vector<CheckLine>& lines);

// 0 when no line failed, else the code of the first that did.
int CheckExitCode(const std::vector<CheckLine>& lines);

// Runs the check as the command line asks, prints the report and ends the
// program with CheckExitCode.
[[noreturn]] void RunFolderCheck(const DoorOptions& options);
