// A new folder and new files on Linux: mkdir for each missing level, the
// program's path from /proc, O_CREAT | O_EXCL so an existing file or link is
// never written through.
#include "system/new_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "system/file_write_reports.h"
#include "system/folder_reports.h"

// Wraps single system calls so that the folder and file calls hand back errno as a value, 0 for
// success, beside helpers that give paths and command words their POSIX form.
bool IsPathSeparator(char c) {
  return c == '/';
}

char PathSeparator() {
  return '/';
}

std::string ProgramPath() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the length it returns.
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return "";
  return std::string(path, static_cast<std::size_t>(n));
}

std::string ProgramFileName(std::string_view program) {
  return std::string(program);
}

std::string CommandLineWord(std::string_view text) {
  // Empty text is not plain: it becomes '' so that the shell still sees a word.
  bool plain = !text.empty();
  for (char c : text) {
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '/' || c == '.' || c == '_' || c == '-');
  }
  if (plain) return std::string(text);
  std::string quoted = "'";
  // Nothing escapes a quote inside single quotes, so each one closes them, adds \' and reopens:
  // it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int MakeOneFolder(const std::string& path) {
  // EEXIST counts as success even when a file holds the name; CheckIsFolder tells the two apart.
  return mkdir(path.c_str(), 0755) != 0 && errno != EEXIST ? errno : 0;
}

int CheckIsFolder(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int CreateNewFile(const std::string& path, int* fd) {
  *fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  return *fd < 0 ? errno : 0;
}

WroteSome WriteSome(int fd, std::span<const uint8_t> bytes) {
  // May take fewer bytes than given; the count says where to go on.
  ssize_t n = write(fd, bytes.data(), bytes.size());
  if (n < 0) return WroteSome{0, errno};
  return WroteSome{static_cast<std::size_t>(n), 0};
}
