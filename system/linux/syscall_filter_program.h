// The seccomp filter's parts, apart from installing it: the system calls it
// lets through and the BPF program that lets through exactly those, for the
// filter's own tests to run the program over every number.
#pragma once

#include <linux/audit.h>
#include <linux/filter.h>

#include <cstdint>
#include <vector>

#if defined(__x86_64__)
inline constexpr uint32_t kFilterArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr uint32_t kFilterArchitecture = AUDIT_ARCH_AARCH64;
#elif defined(__arm__)
inline constexpr uint32_t kFilterArchitecture = AUDIT_ARCH_ARM;
#elif defined(__i386__)
inline constexpr uint32_t kFilterArchitecture = AUDIT_ARCH_I386;
#else
inline constexpr uint32_t kFilterArchitecture = 0;  // unknown here: no filter
#endif

// The calls the door and the sysop's tools make on this architecture.
std::vector<long> AllowedCalls();

// The program: a call of this architecture whose number is among `calls`
// is allowed, any other call fails with EPERM. Empty when `calls` is empty
// or too spread out for one program's jumps (no real list comes near).
std::vector<sock_filter> FilterProgram(const std::vector<long>& calls);
