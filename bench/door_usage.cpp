// Process accounting from /proc and wait4, for doors the harness started.
#include "bench/door_usage.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

EndUsage Collect(DoorProcess& door) {
  EndUsage usage;
  int status = 0;
  rusage ru{};
  if (wait4(door.pid, &status, 0, &ru) == door.pid) {
    usage.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    double userMs = ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3;
    double systemMs = ru.ru_stime.tv_sec * 1e3 + ru.ru_stime.tv_usec / 1e3;
    usage.cpuMs = userMs + systemMs;
    usage.minorFaults = ru.ru_minflt;
  }
  door.pid = -1;
  door.exitCode = usage.exitCode;
  Dispose(door);
  return usage;
}

bool AnyChannelOpen(const DoorProcess& door) {
  return door.line >= 0 || door.console >= 0 || door.errors >= 0;
}

// Field 4 of /proc/PID/stat, after the parenthesised name.
pid_t ParentOf(const std::string& pidText) {
  std::ifstream stat("/proc/" + pidText + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string state;
  pid_t parent = -1;
  fields >> state >> parent;
  return parent;
}

}  // namespace

long long CpuNanoseconds(pid_t pid) {
  // The first field is the time on the CPU in nanoseconds; /proc/PID/stat
  // only counts whole clock ticks, far too coarse for an idle door.
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  if (schedstat >> ns) return ns;
  return -1;
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

EndUsage KillAndReap(DoorProcess& door) {
  if (door.pid <= 0) return EndUsage{};
  kill(door.pid, SIGKILL);
  return Collect(door);
}

EndUsage ReapAtExit(DoorProcess& door, int timeoutMs) {
  if (door.pid <= 0) return EndUsage{};
  double deadline = NowMs() + timeoutMs;
  while (AnyChannelOpen(door) && NowMs() < deadline) Pump(door, 50);
  if (AnyChannelOpen(door)) kill(door.pid, SIGKILL);
  return Collect(door);
}

pid_t FirstChildOf(pid_t parent) {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return -1;
  pid_t found = -1;
  while (dirent* entry = readdir(proc)) {
    std::string name = entry->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (ParentOf(name) == parent) {
      found = static_cast<pid_t>(std::atoi(name.c_str()));
      break;
    }
  }
  closedir(proc);
  return found;
}

void PumpFor(DoorProcess& door, int ms) {
  double deadline = NowMs() + ms;
  for (double left = ms; left > 0; left = deadline - NowMs()) {
    Pump(door, static_cast<int>(left) + 1);
    if (!AnyChannelOpen(door)) return;
  }
}
