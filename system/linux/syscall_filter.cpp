// The seccomp filter: a list of the system calls the door and the sysop's
// tools make (measured with strace over the test suite's runs, a few of each
// family added so one glibc or architecture's choice of call does not
// matter), looked up in a raw BPF program; any other call, and any
// call of another architecture's numbering, fails with EPERM. Not among them:
// execve and execveat, socket, connect, bind, listen and accept, ptrace,
// process_vm_readv and process_vm_writev, clone and fork (a sanitized build
// keeps clone, wait4 and ptrace: its leak check at exit runs a tracing thread),
// mount, bpf, perf_event_open, kernel modules, keyrings and the like.
#include "system/linux/confinement_parts.h"

#ifdef __linux__
#include "system/linux/syscall_filter_program.h"

#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

// Every call below that this architecture has: first those of every frame and
// every wait, then the others every Linux architecture has, then those only
// some have (older numberings, 32-bit variants, x86's own). The order does not
// matter to the filter, which looks the number up among them all.
std::vector<long> AllowedCalls() {
  std::vector<long> calls = {
#ifdef SYS_poll
      SYS_poll,
#endif
      SYS_ppoll,
      SYS_write,
      SYS_sendto,
      SYS_read,
      SYS_readv,
      SYS_writev,
      SYS_pread64,
      SYS_pwrite64,
      SYS_openat,
      SYS_close,
      SYS_lseek,
      SYS_fcntl,
      SYS_flock,
      SYS_fsync,
      SYS_fdatasync,
      SYS_ftruncate,
      SYS_unlinkat,
      SYS_getdents64,
      SYS_readlinkat,
      SYS_faccessat,
      SYS_fchmod,
      SYS_fchown,
      SYS_statx,
      SYS_umask,
      SYS_getcwd,
      SYS_dup,
      SYS_dup3,
      SYS_pipe2,
      SYS_ioctl,
      SYS_pselect6,
      SYS_recvfrom,
      SYS_sendmsg,
      SYS_recvmsg,
      SYS_getsockopt,
      SYS_setsockopt,
      SYS_getsockname,
      SYS_getpeername,
      SYS_shutdown,
      SYS_brk,
      SYS_munmap,
      SYS_mremap,
      SYS_mprotect,
      SYS_madvise,
      SYS_rt_sigaction,
      SYS_rt_sigprocmask,
      SYS_rt_sigreturn,
      SYS_rt_sigpending,
      SYS_rt_sigsuspend,
      SYS_rt_sigtimedwait,
      SYS_sigaltstack,
      SYS_restart_syscall,
      SYS_setitimer,
      SYS_getitimer,
      SYS_clock_gettime,
      SYS_clock_getres,
      SYS_clock_nanosleep,
      SYS_nanosleep,
      SYS_gettimeofday,
      SYS_getpid,
      SYS_gettid,
      SYS_getppid,
      SYS_getuid,
      SYS_geteuid,
      SYS_getgid,
      SYS_getegid,
      SYS_getgroups,
      SYS_getresuid,
      SYS_getresgid,
      SYS_kill,
      SYS_tgkill,
      SYS_tkill,
      SYS_exit,
      SYS_exit_group,
      SYS_getrandom,
      SYS_prlimit64,
      SYS_uname,
      SYS_sysinfo,
      SYS_sched_yield,
      SYS_futex,
      SYS_set_robust_list,
      SYS_getrusage,
      SYS_times,
#ifdef SYS_renameat
      SYS_renameat,
#endif
#ifdef SYS_newfstatat
      SYS_newfstatat,
#endif
#ifdef SYS_fstat
      SYS_fstat,
#endif
#ifdef SYS_mmap
      SYS_mmap,
#endif
#ifdef SYS_rseq
      SYS_rseq,
#endif
#ifdef SYS_faccessat2
      SYS_faccessat2,
#endif
#ifdef SYS_renameat2
      SYS_renameat2,
#endif
#ifdef SYS_open
      SYS_open,
#endif
#ifdef SYS_stat
      SYS_stat,
#endif
#ifdef SYS_lstat
      SYS_lstat,
#endif
#ifdef SYS_select
      SYS_select,
#endif
#ifdef SYS__newselect
      SYS__newselect,
#endif
#ifdef SYS_rename
      SYS_rename,
#endif
#ifdef SYS_unlink
      SYS_unlink,
#endif
#ifdef SYS_readlink
      SYS_readlink,
#endif
#ifdef SYS_access
      SYS_access,
#endif
#ifdef SYS_getdents
      SYS_getdents,
#endif
#ifdef SYS_dup2
      SYS_dup2,
#endif
#ifdef SYS_pipe
      SYS_pipe,
#endif
#ifdef SYS_alarm
      SYS_alarm,
#endif
#ifdef SYS_time
      SYS_time,
#endif
#ifdef SYS_getrlimit
      SYS_getrlimit,
#endif
#ifdef SYS_ugetrlimit
      SYS_ugetrlimit,
#endif
#ifdef SYS_clock_gettime64
      SYS_clock_gettime64,
#endif
#ifdef SYS_clock_getres_time64
      SYS_clock_getres_time64,
#endif
#ifdef SYS_clock_nanosleep_time64
      SYS_clock_nanosleep_time64,
#endif
#ifdef SYS_ppoll_time64
      SYS_ppoll_time64,
#endif
#ifdef SYS_pselect6_time64
      SYS_pselect6_time64,
#endif
#ifdef SYS_rt_sigtimedwait_time64
      SYS_rt_sigtimedwait_time64,
#endif
#ifdef SYS_futex_time64
      SYS_futex_time64,
#endif
#ifdef SYS_fstat64
      SYS_fstat64,
#endif
#ifdef SYS_fstatat64
      SYS_fstatat64,
#endif
#ifdef SYS_stat64
      SYS_stat64,
#endif
#ifdef SYS_lstat64
      SYS_lstat64,
#endif
#ifdef SYS_fcntl64
      SYS_fcntl64,
#endif
#ifdef SYS_ftruncate64
      SYS_ftruncate64,
#endif
#ifdef SYS__llseek
      SYS__llseek,
#endif
#ifdef SYS_mmap2
      SYS_mmap2,
#endif
#ifdef SYS_getuid32
      SYS_getuid32,
#endif
#ifdef SYS_geteuid32
      SYS_geteuid32,
#endif
#ifdef SYS_getgid32
      SYS_getgid32,
#endif
#ifdef SYS_getegid32
      SYS_getegid32,
#endif
#ifdef SYS_getgroups32
      SYS_getgroups32,
#endif
#ifdef SYS_getresuid32
      SYS_getresuid32,
#endif
#ifdef SYS_getresgid32
      SYS_getresgid32,
#endif
#ifdef SYS_fchown32
      SYS_fchown32,
#endif
#ifdef SYS_sigreturn
      SYS_sigreturn,
#endif
#ifdef SYS_send
      SYS_send,
#endif
#ifdef SYS_recv
      SYS_recv,
#endif
#ifdef SYS_arch_prctl
      SYS_arch_prctl,
#endif
#ifdef SYS_set_thread_area
      SYS_set_thread_area,
#endif
  };
  if (kSanitizedBuild) {
    calls.insert(calls.end(), {
#ifdef SYS_clone
                                  SYS_clone,
#endif
#ifdef SYS_wait4
                                  SYS_wait4,
#endif
#ifdef SYS_waitid
                                  SYS_waitid,
#endif
#ifdef SYS_ptrace
                                  SYS_ptrace,
#endif
#ifdef SYS_prctl
                                  SYS_prctl,
#endif
#ifdef SYS_sched_getaffinity
                                  SYS_sched_getaffinity,
#endif
#ifdef SYS_mincore
                                  SYS_mincore,
#endif
#ifdef SYS_set_tid_address
                                  SYS_set_tid_address,
#endif
#ifdef SYS_clone3
                                  SYS_clone3,
#endif
                              });
  }
  return calls;
}

namespace {

sock_filter Statement(uint16_t code, uint32_t value) {
  return sock_filter{code, 0, 0, value};
}

sock_filter Jump(uint16_t test, uint32_t value, std::size_t ifTrue, std::size_t ifFalse) {
  return sock_filter{static_cast<uint16_t>(BPF_JMP | test | BPF_K), static_cast<uint8_t>(ifTrue),
                     static_cast<uint8_t>(ifFalse), value};
}

// The allowed numbers as runs of consecutive ones, in ascending order: most
// of a numbering's calls that a program makes sit side by side.
struct CallRun {
  uint32_t first;
  uint32_t last;
};

std::vector<CallRun> RunsOf(std::vector<long> calls) {
  std::sort(calls.begin(), calls.end());
  std::vector<CallRun> runs;
  for (long call : calls) {
    uint32_t nr = static_cast<uint32_t>(call);
    if (!runs.empty() && nr <= runs.back().last + 1) {
      runs.back().last = std::max(runs.back().last, nr);
    } else {
      runs.push_back({nr, nr});
    }
  }
  return runs;
}

// Runs looked at one after another; more than this many are split in two
// by a comparison, so no call is compared with all of them.
constexpr std::size_t kRunsAChain = 8;

std::size_t ChainLength(std::span<const CallRun> runs) {
  std::size_t length = 0;
  for (const CallRun& run : runs) length += run.first == run.last ? 1 : 2;
  return length;
}

std::size_t TreeLength(std::span<const CallRun> runs) {
  if (runs.size() <= kRunsAChain) return ChainLength(runs);
  std::size_t half = runs.size() / 2;
  return 1 + TreeLength(runs.first(half)) + TreeLength(runs.subspan(half));
}

// Each jump goes to the program's one ALLOW or its one EPERM, which follow
// the last comparison (`allowAt`, and `allowAt` + 1).
struct FilterBuild {
  std::vector<sock_filter> program;
  std::size_t allowAt = 0;
};

std::size_t ToAllow(const FilterBuild& build) {
  return build.allowAt - build.program.size() - 1;
}

// A single number is one comparison; a run is "above it: on to the next run,
// else from its first on: allowed, below that: refused" (the runs before it
// were all passed). After the chain's last run, refused.
void EmitChain(FilterBuild& build, std::span<const CallRun> runs) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const CallRun& run = runs[i];
    bool last = i + 1 == runs.size();
    std::size_t allow = ToAllow(build);
    if (run.first == run.last) {
      build.program.push_back(Jump(BPF_JEQ, run.first, allow, last ? allow + 1 : 0));
    } else {
      build.program.push_back(Jump(BPF_JGT, run.last, last ? allow + 1 : 1, 0));
      build.program.push_back(Jump(BPF_JGE, run.first, allow - 1, allow));
    }
  }
}

// A search on the call's number: from the middle run on, the second half's
// tree (after the first half's), else the first half's.
void EmitTree(FilterBuild& build, std::span<const CallRun> runs) {
  if (runs.size() <= kRunsAChain) return EmitChain(build, runs);
  std::size_t half = runs.size() / 2;
  build.program.push_back(Jump(BPF_JGE, runs[half].first, TreeLength(runs.first(half)), 0));
  EmitTree(build, runs.first(half));
  EmitTree(build, runs.subspan(half));
}

}  // namespace

// arch == ours, else EPERM; then the call's number searched among the runs
// of allowed numbers, else EPERM. Only loads, comparisons with constants,
// jumps and returns, so the kernel works out each call's answer once when
// the filter is installed; a few comparisons for each run of numbers, not
// one for each call, keep the program short for the kernel to check and
// compile at start.
std::vector<sock_filter> FilterProgram(const std::vector<long>& calls) {
  const uint32_t refuse = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
  const std::vector<CallRun> runs = RunsOf(calls);
  FilterBuild build;
  std::vector<sock_filter>& program = build.program;
  program.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
  program.push_back(Jump(BPF_JEQ, kFilterArchitecture, 1, 0));
  program.push_back(Statement(BPF_RET | BPF_K, refuse));
  program.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
  // The x32 numbering (bit 30 set) shares the architecture's tag: refused.
  program.push_back(Jump(BPF_JGE, 0x40000000u, 0, 1));
  program.push_back(Statement(BPF_RET | BPF_K, refuse));
#endif
  std::size_t length = TreeLength(runs);
  if (length > 255 || runs.empty()) return {};
  build.allowAt = program.size() + length;
  EmitTree(build, runs);
  program.push_back(Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  program.push_back(Statement(BPF_RET | BPF_K, refuse));
  return program;
}

bool FilterSystemCalls() {
  if (kFilterArchitecture == 0) return false;
  std::vector<sock_filter> program = FilterProgram(AllowedCalls());
  if (program.empty()) return false;
  sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) == 0;
}

#endif
