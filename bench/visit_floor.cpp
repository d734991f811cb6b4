// The floor a whole visit is measured against: a program that is started as
// the door is and writes as many bytes as the visit sent, once to each
// channel, then ends.
//
//   bench_visit_floor LINE-BYTES CONSOLE-BYTES   the line on descriptor 3
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

void WriteOnce(int fd, std::size_t bytes) {
  const std::string buffer(bytes, 'x');
  std::size_t done = 0;
  while (done < buffer.size()) {
    ssize_t n = write(fd, buffer.data() + done, buffer.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  WriteOnce(1, std::strtoul(argv[2], nullptr, 10));
  WriteOnce(3, std::strtoul(argv[1], nullptr, 10));
  return 0;
}
