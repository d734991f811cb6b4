// strace's log read back: each system call with the file it touched (from -y),
// so a run can name the calls a visit made on its data files and the one an
// injected fault hit.
#pragma once

#include <string>
#include <vector>

struct TracedCall {
  std::string name;       // "write", "openat", ...
  std::string target;     // the file: the descriptor's path (-y) or the first path argument
  int occurrence = 0;     // 1 for the first call of this name in the run: strace's when=
  bool injected = false;  // strace marked it (INJECTED)
};

// The calls of one `strace -y -o` log of a program run in `folder`, in order;
// relative paths are taken in that folder, and lines that are no call (a
// signal, an exit) are left out.
std::vector<TracedCall> ReadTracedCalls(const std::string& log, const std::string& folder);

// `target` with `folder` written as "{board}" and the random letters of a
// temporary name as "*", so two runs' calls compare equal.
std::string NormalTarget(const std::string& target, const std::string& folder);
