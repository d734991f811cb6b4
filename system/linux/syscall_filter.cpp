// The seccomp filter: a list of the system calls the door and the sysop's
// tools make (measured with strace over the test suite's runs, a few of each
// family added so one glibc or architecture's choice of call does not
// matter), checked one by one in a raw BPF program; any other call, and any
// call of another architecture's numbering, fails with EPERM. Not among them:
// execve and execveat, socket, connect, bind, listen and accept, ptrace,
// process_vm_readv and process_vm_writev, clone and fork (a sanitized build
// keeps clone, wait4 and ptrace: its leak check at exit runs a tracing thread),
// mount, bpf, perf_event_open, kernel modules, keyrings and the like.
#include "system/linux/confinement_parts.h"

#ifdef __linux__
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

#if defined(__x86_64__)
constexpr uint32_t kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kArchitecture = AUDIT_ARCH_AARCH64;
#elif defined(__arm__)
constexpr uint32_t kArchitecture = AUDIT_ARCH_ARM;
#elif defined(__i386__)
constexpr uint32_t kArchitecture = AUDIT_ARCH_I386;
#else
constexpr uint32_t kArchitecture = 0;  // unknown here: no filter
#endif

// Every call below that this architecture has: first those of every frame and
// every wait (the filter checks the list in order), then the others every
// Linux architecture has, then those only some have (older numberings, 32-bit
// variants, x86's own).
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

sock_filter Statement(uint16_t code, uint32_t value) {
  return sock_filter{code, 0, 0, value};
}

sock_filter JumpIfEqual(uint32_t value, uint8_t ifEqual, uint8_t ifNot) {
  return sock_filter{static_cast<uint16_t>(BPF_JMP | BPF_JEQ | BPF_K), ifEqual, ifNot, value};
}

// A comparison's jump is one byte long: the calls are compared in blocks of
// at most this many, each block jumping to its own ALLOW just past it.
constexpr std::size_t kCallsABlock = 255;

// arch == ours, else EPERM; then nr == each allowed call, else EPERM. Only
// loads, comparisons with constants, jumps and returns, so the kernel works
// out each call's answer once when the filter is installed; one comparison a
// call, a block's calls sharing one ALLOW, keeps the program short for the
// kernel to check and compile at start.
std::vector<sock_filter> FilterProgram(const std::vector<long>& calls) {
  const uint32_t refuse = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
  std::vector<sock_filter> program;
  program.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
  program.push_back(JumpIfEqual(kArchitecture, 1, 0));
  program.push_back(Statement(BPF_RET | BPF_K, refuse));
  program.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
  // The x32 numbering (bit 30 set) shares the architecture's tag: refused.
  program.push_back(
      sock_filter{static_cast<uint16_t>(BPF_JMP | BPF_JGE | BPF_K), 0, 1, 0x40000000u});
  program.push_back(Statement(BPF_RET | BPF_K, refuse));
#endif
  for (std::size_t first = 0; first < calls.size(); first += kCallsABlock) {
    std::size_t count = std::min(kCallsABlock, calls.size() - first);
    // The i-th comparison jumps over the count - 1 - i after it and the
    // block's own jump past its ALLOW.
    for (std::size_t i = 0; i < count; ++i) {
      program.push_back(JumpIfEqual(static_cast<uint32_t>(calls[first + i]),
                                    static_cast<uint8_t>(count - i), 0));
    }
    program.push_back(Statement(BPF_JMP | BPF_JA, 1));
    program.push_back(Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  }
  program.push_back(Statement(BPF_RET | BPF_K, refuse));
  return program;
}

}  // namespace

bool FilterSystemCalls() {
  if (kArchitecture == 0) return false;
  std::vector<sock_filter> program = FilterProgram(AllowedCalls());
  sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) == 0;
}

#endif
