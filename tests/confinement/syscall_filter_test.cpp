// The seccomp filter's program, run here over every call number: it lets
// through exactly the listed calls of this architecture, nothing more, and
// every call of another architecture's numbering fails with EPERM.
#include "system/linux/syscall_filter_program.h"

#include <gtest/gtest.h>
#include <linux/seccomp.h>

#include <cerrno>
#include <cstddef>
#include <set>

namespace {

// Runs the kinds of instruction the program is made of (word loads from the
// call's description, jumps on constants, returns) and gives what it returns.
uint32_t RunProgram(const std::vector<sock_filter>& program, const seccomp_data& call) {
  uint32_t a = 0;
  for (std::size_t pc = 0; pc < program.size(); ++pc) {
    const sock_filter& op = program[pc];
    switch (op.code) {
      case BPF_LD | BPF_W | BPF_ABS:
        a = op.k == offsetof(seccomp_data, nr) ? static_cast<uint32_t>(call.nr) : call.arch;
        break;
      case BPF_JMP | BPF_JA | BPF_K: pc += op.k; break;
      case BPF_JMP | BPF_JEQ | BPF_K: pc += a == op.k ? op.jt : op.jf; break;
      case BPF_JMP | BPF_JGT | BPF_K: pc += a > op.k ? op.jt : op.jf; break;
      case BPF_JMP | BPF_JGE | BPF_K: pc += a >= op.k ? op.jt : op.jf; break;
      case BPF_RET | BPF_K: return op.k;
      default: ADD_FAILURE() << "unexpected instruction " << op.code; return 0;
    }
  }
  ADD_FAILURE() << "the program ran off its end";
  return 0;
}

constexpr uint32_t kRefused = SECCOMP_RET_ERRNO | EPERM;

void ExpectExactly(const std::vector<long>& calls, const char* what) {
  std::vector<sock_filter> program = FilterProgram(calls);
  ASSERT_FALSE(program.empty()) << what;
  ASSERT_LE(program.size(), 4096u) << what;  // the kernel's limit
  std::set<long> allowed(calls.begin(), calls.end());
  for (uint32_t nr = 0; nr < 2048; ++nr) {
    seccomp_data call{};
    call.nr = static_cast<int>(nr);
    call.arch = kFilterArchitecture;
    uint32_t expected = allowed.count(nr) ? SECCOMP_RET_ALLOW : kRefused;
    ASSERT_EQ(RunProgram(program, call), expected) << what << ": call " << nr;
    call.arch = kFilterArchitecture ^ 1;
    ASSERT_EQ(RunProgram(program, call), kRefused)
        << what << ": call " << nr << " of another numbering";
  }
}

TEST(SyscallFilter, LetsThroughTheListedCallsAndNothingElse) {
  if (kFilterArchitecture == 0) GTEST_SKIP() << "no filter on this architecture";
  ExpectExactly(AllowedCalls(), "the door's calls");
}

// Lists shaped to reach each part of the program: runs and single numbers,
// at the ends of the search's halves, next to each other and at 0.
TEST(SyscallFilter, EveryShapeOfListIsExact) {
  if (kFilterArchitecture == 0) GTEST_SKIP() << "no filter on this architecture";
  std::vector<long> spread;
  for (long nr = 3; nr < 600; nr += 7) spread.push_back(nr);
  std::vector<long> paired;
  for (long nr = 0; nr < 300; nr += 5) paired.insert(paired.end(), {nr, nr + 1});
  const struct {
    const char* what;
    std::vector<long> calls;
  } lists[] = {
      {"one call", {0}},
      {"one run", {4, 5, 6, 7}},
      {"unsorted, with repeats", {9, 2, 3, 9, 1, 2, 400}},
      {"many single numbers", spread},
      {"many short runs", paired},
  };
  for (const auto& list : lists) ExpectExactly(list.calls, list.what);
}

#if defined(__x86_64__)
TEST(SyscallFilter, RefusesTheX32Numbering) {
  std::vector<sock_filter> program = FilterProgram(AllowedCalls());
  for (long nr : AllowedCalls()) {
    seccomp_data call{};
    call.nr = static_cast<int>(nr | 0x40000000);
    call.arch = kFilterArchitecture;
    EXPECT_EQ(RunProgram(program, call), kRefused) << nr;
  }
}
#endif

}  // namespace
