// execve for the test harnesses. A cross build names its emulator (qemu-user,
// and any options) in VELTRIN_TEST_EMULATOR, words separated by spaces; a
// program the kernel refuses as not executable (ENOEXEC: another machine's
// code) is then started as an argument of the emulator. Programs of the build
// machine, such as a telnet client, still start directly.
#include "tests/support/program_exec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#ifndef VELTRIN_TEST_EMULATOR
#define VELTRIN_TEST_EMULATOR ""
#endif

namespace {

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> EmulatorWords() {
  std::vector<std::string> words;
  std::istringstream in(VELTRIN_TEST_EMULATOR);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

void ExecProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env) {
  std::vector<std::string> argText = {program};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<std::string> envText = env;
  std::vector<char*> argv = Pointers(argText);
  std::vector<char*> envp = Pointers(envText);
  execve(program.c_str(), argv.data(), envp.data());
  std::vector<std::string> emulated = EmulatorWords();
  if (errno == ENOEXEC && !emulated.empty()) {
    emulated.insert(emulated.end(), argText.begin(), argText.end());
    std::vector<char*> emulatedArgv = Pointers(emulated);
    execve(emulated[0].c_str(), emulatedArgv.data(), envp.data());
  }
  _exit(127);
}

std::string ShellStartable(const std::string& program, const std::string& folder) {
  std::vector<std::string> emulator = EmulatorWords();
  if (emulator.empty()) return program;
  mkdir(folder.c_str(), 0755);
  std::string wrapper = folder + "/" + program.substr(program.rfind('/') + 1);
  std::string command;
  for (const std::string& word : emulator) command += "'" + word + "' ";
  std::ofstream(wrapper) << "#!/bin/sh\nexec " << command << "'" << program << "' \"$@\"\n";
  chmod(wrapper.c_str(), 0755);
  return wrapper;
}
