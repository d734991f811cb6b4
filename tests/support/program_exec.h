// Replaces a test's forked child with a program: directly, or through the
// build's emulator when the kernel cannot start the program itself (a cross
// build's own programs under qemu-user, where no binfmt_misc does it). Tests
// start built programs through these harnesses only: a shell or other build
// machine program that starts one itself fails under the emulator.
#pragma once

#include <string>
#include <vector>

// `env` is the whole environment, as NAME=value texts. Ends the child with
// exit code 127 when neither start works.
[[noreturn]] void ExecProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& env);
