// The pieces of confinement on Linux, each one system feature: the Landlock
// file rules and the seccomp filter of system calls. Each reports what it
// did and never ends the program.
#pragma once

#include <string>
#include <vector>

// Whether the sanitizers' runtime is built in: it reads /proc and, for the
// leak check at exit, starts a thread that traces the program.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// Limits file access to `folders` (beneath each: read, write, create, rename
// within, remove, list), forbids TCP binds and connects and, where the kernel
// can, signals and abstract sockets outside the program. The Landlock ABI
// used, 0 when the kernel has none (nothing changed), -1 when it has one but
// the rules could not be put in place.
int RestrictFilesWithLandlock(const std::vector<std::string>& folders);

// Installs the filter that lets through only the system calls the program
// makes and answers every other one with EPERM. True when it is in place.
bool FilterSystemCalls();
