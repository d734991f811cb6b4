// The floor a whole visit is measured against: a program that is started as
// the door is and writes every byte the visit wrote, once each, then ends.
//
//   bench_visit_floor LINE CONSOLE                       the channels alone
//   bench_visit_floor LINE CONSOLE WALL LOG HISTORY      and the visit's files
//
// Each figure is a count of bytes; the line is on descriptor 3. With the files
// it also writes WALL bytes the one way a save never loses a wall (a new file
// written once, fsync'ed, renamed over the old one, the folder fsync'ed) and
// appends LOG and HISTORY bytes to a log and a history, in the folder it runs
// in, under names of its own so the board's own files stay as they are.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

const char* const kWall = "VISITFLR.DAT";
const char* const kWallNew = "VISITFLR.DAT.new";
const char* const kLog = "VISITFLR.LOG";
const char* const kHistory = "VISITFLR.HIS";

std::size_t Count(const char* text) {
  return std::strtoul(text, nullptr, 10);
}

bool WriteOnce(int fd, std::size_t bytes) {
  const std::string buffer(bytes, 'x');
  std::size_t done = 0;
  while (done < buffer.size()) {
    ssize_t n = write(fd, buffer.data() + done, buffer.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteWallDurably(std::size_t bytes) {
  int fd = open(kWallNew, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = WriteOnce(fd, bytes) && fsync(fd) == 0;
  if (close(fd) != 0 || !written || rename(kWallNew, kWall) != 0) return false;
  int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  bool synced = fsync(folder) == 0;
  return close(folder) == 0 && synced;
}

bool Append(const char* path, std::size_t bytes) {
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = WriteOnce(fd, bytes);
  return close(fd) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 6) return 2;
  bool ok = WriteOnce(1, Count(argv[2])) && WriteOnce(3, Count(argv[1]));
  if (argc == 6) {
    ok = ok && WriteWallDurably(Count(argv[3])) && Append(kLog, Count(argv[4])) &&
         Append(kHistory, Count(argv[5]));
  }
  return ok ? 0 : 1;
}
