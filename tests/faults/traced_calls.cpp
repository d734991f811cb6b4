// Reading strace -y logs (see traced_calls.h).
#include "tests/faults/traced_calls.h"

#include <map>
#include <set>
#include <sstream>

namespace {

// The calls whose first quoted argument is a path (others quote data).
bool TakesPath(const std::string& name) {
  static const std::set<std::string> kPathCalls = {
      "open",      "openat",    "creat",      "stat",     "lstat",    "newfstatat", "statx",
      "access",    "faccessat", "faccessat2", "rename",   "renameat", "renameat2",  "unlink",
      "unlinkat",  "readlink",  "readlinkat", "mkdir",    "mkdirat",  "rmdir",      "chmod",
      "fchmodat",  "chown",     "fchownat",   "truncate", "link",     "linkat",     "symlink",
      "symlinkat", "utimensat", "execve",     "execveat", "mknod",    "mknodat"};
  return kPathCalls.count(name) != 0;
}

// The first path in the arguments: "<...>" after a descriptor, or a quoted
// one; a call relative to the current folder names the file, not the folder.
std::string FirstTarget(std::string args, bool takesPath, const std::string& folder) {
  if (args.rfind("AT_FDCWD", 0) == 0) args = args.substr(args.find(',') + 1);
  std::size_t fd = args.find('<');
  std::size_t quote = takesPath ? args.find('"') : std::string::npos;
  if (fd != std::string::npos && (quote == std::string::npos || fd < quote)) {
    std::size_t end = args.find('>', fd);
    return end == std::string::npos ? "" : args.substr(fd + 1, end - fd - 1);
  }
  if (quote == std::string::npos) return "";
  std::size_t end = args.find('"', quote + 1);
  if (end == std::string::npos) return "";
  std::string path = args.substr(quote + 1, end - quote - 1);
  return path.empty() || path[0] == '/' ? path : folder + "/" + path;
}

}  // namespace

std::vector<TracedCall> ReadTracedCalls(const std::string& log, const std::string& folder) {
  std::vector<TracedCall> calls;
  std::map<std::string, int> seen;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::size_t open = line.find('(');
    if (open == 0 || open == std::string::npos) continue;
    std::string name = line.substr(0, open);
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
      continue;
    }
    TracedCall call;
    call.name = name;
    call.target = FirstTarget(line.substr(open + 1), TakesPath(name), folder);
    call.occurrence = ++seen[name];
    call.injected = line.find("(INJECTED)") != std::string::npos;
    calls.push_back(call);
  }
  return calls;
}

std::string NormalTarget(const std::string& target, const std::string& folder) {
  std::string normal = target;
  if (!folder.empty() && normal.rfind(folder, 0) == 0)
    normal = "{board}" + normal.substr(folder.size());
  std::size_t marker = normal.find(".~vlt-");
  if (marker != std::string::npos) normal = normal.substr(0, marker) + ".~vlt-*";
  return normal;
}
