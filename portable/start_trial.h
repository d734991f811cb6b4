// A trial of the start-up, for the door's --check: while a trial is open, a
// failure that would end the program (FailWithDetail, and the I/O error
// reports built on it) is not shown and ends nothing; it is thrown as a
// StartFailure for the check to catch, report and go on to the next item.
// Outside a trial nothing changes: the failure speaks and the program ends.
#pragma once

#include <string>

struct StartFailure {
  std::string message;  // CP437, as the sysop would have seen it
  std::string detail;
  int code = 0;  // the exit code the program would have ended with
};

void OpenStartTrial();
void CloseStartTrial();
bool StartTrialOpen();
