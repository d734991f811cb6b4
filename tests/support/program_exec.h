// Replaces a test's forked child with a program: directly, or through the
// build's emulator when the kernel cannot start the program itself (a cross
// build's own programs under qemu-user, where no binfmt_misc does it). Tests
// start built programs through these harnesses, or hand a shell the path
// ShellStartable gives: a shell that execs a cross build's program itself
// fails with "Exec format error".
#pragma once

#include <string>
#include <vector>

// `env` is the whole environment, as NAME=value texts. Ends the child with
// exit code 127 when neither start works.
[[noreturn]] void ExecProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& env);

// The path a shell or script can exec `program` by: `program` itself, or on a
// cross build a wrapper script of the same name in `folder` (made if need be)
// that execs the emulator with `program` and every argument.
std::string ShellStartable(const std::string& program, const std::string& folder);
