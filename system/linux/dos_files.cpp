// DOS-named files on a Linux file system: "\" read as "/" at the moment of
// opening, a case-blind match for the file's own name, and the read calls
// (the whole-file rewrite and the positioned read's rules are shared:
// system/dos_files.cpp). Any failure that is not "cannot be opened" ends the
// program with the file's name and errno, but ReadAt's, which it returns.
#include "system/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "portable/ascii_case.h"
#include "system/close_reports.h"
#include "system/dos_file_reports.h"
#include "system/shared_files.h"
#include "system/write_all.h"

// File sizes, offsets and times are 64 bits wide on every system the door is
// built for; 32-bit ARM gets them from _FILE_OFFSET_BITS=64 and _TIME_BITS=64.
static_assert(sizeof(off_t) == 8 && sizeof(time_t) == 8, "32-bit off_t or time_t");

namespace {

// "dir/" (kept as written, so the result stays relative when the name was) or "".
std::string FolderPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderToOpen(const std::string& folderPart) {
  return folderPart.empty() ? std::string(".") : folderPart;
}

// Of several case-blind matches the smallest name wins, so the choice never
// depends on the order the folder happens to list them in.
std::string CaseBlindMatch(const std::string& folderPart, std::string_view name) {
  DIR* dir = opendir(FolderToOpen(folderPart).c_str());
  if (dir == nullptr) return std::string();
  std::string best;
  while (dirent* entry = readdir(dir)) {
    std::string_view candidate(entry->d_name);
    if (!SameIgnoringAsciiCase(candidate, name)) continue;
    if (best.empty() || candidate < best) best = candidate;
  }
  closedir(dir);
  return best;
}

int OpenNeverWaiting(const std::string& path, int flags) {
  int fd;
  do {
    fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Only regular files open, and the open never waits: a folder, a FIFO or a
// device is no file here, so the program is told that it cannot be opened.
// The name as written is tried first; only when it is missing is the folder
// searched for it in another case.
int OpenResolved(std::string_view dosPath, int flags, std::string* opened) {
  std::string path = NativePath(dosPath);
  if (path.empty()) return -1;
  int fd = OpenNeverWaiting(path, flags);
  if (fd < 0 && errno == ENOENT) {
    std::string found = ResolveExistingPath(dosPath);
    if (found != path) {
      fd = OpenNeverWaiting(found, flags);
      path = found;
    } else {
      errno = ENOENT;  // not what the folder search may have left behind
    }
  }
  struct stat st {};
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    return -1;
  }
  if (fd >= 0 && opened != nullptr) *opened = path;
  return fd;
}

}  // namespace

std::string NativePath(std::string_view dosPath) {
  std::string path(dosPath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

namespace {

// `path` is known to be missing as written.
std::string MatchInAnyCase(const std::string& path) {
  std::string folder = FolderPart(path);
  std::string_view name = std::string_view(path).substr(folder.size());
  if (name.empty()) return path;
  std::string match = CaseBlindMatch(folder, name);
  return match.empty() ? path : folder + match;
}

}  // namespace

std::string ResolveExistingPath(std::string_view dosPath) {
  std::string path = NativePath(dosPath);
  struct stat st {};
  if (path.empty() || lstat(path.c_str(), &st) == 0) return path;
  return MatchInAnyCase(path);
}

// A name present as written and no link is its own answer; only a link, or
// a name found in another case, is looked at again by the link walk.
int ResolveFileAndLinks(std::string_view dosPath, std::string* found, std::string* resolved) {
  *found = NativePath(dosPath);
  struct stat st {};
  bool present = !found->empty() && lstat(found->c_str(), &st) == 0;
  if (found->empty() || (present && !S_ISLNK(st.st_mode))) {
    *resolved = *found;
    return 0;
  }
  if (!present) *found = MatchInAnyCase(*found);
  return ResolveSharedLinks(*found, resolved);
}

int OpenDosFile(std::string_view dosPath, bool forWriting, std::string* opened) {
  return OpenResolved(dosPath, forWriting ? O_RDWR : O_RDONLY, opened);
}

int ReadAt(int fd, std::span<uint8_t> buffer, uint64_t offset, std::size_t* got) {
  ssize_t n = pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(offset));
  *got = n > 0 ? static_cast<std::size_t>(n) : 0;
  return n < 0 ? errno : 0;
}

int ReadNext(int fd, std::span<uint8_t> buffer, std::size_t* got) {
  ssize_t n = read(fd, buffer.data(), buffer.size());
  *got = n > 0 ? static_cast<std::size_t>(n) : 0;
  return n < 0 ? errno : 0;
}

// On Linux the descriptor is gone even when close reports EINTR.
int CloseDescriptor(int fd) {
  return close(fd) != 0 ? errno : 0;
}
