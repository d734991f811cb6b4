// Writing a file whole, the same on every system: every byte written, an
// interrupted write tried again and a write that takes nothing a failure; a
// new file that could not be written whole removed again, and an existing
// file written over where it is, cut to its new length and flushed. The
// opening, the writes, the cut, the flush and the close are each body's
// (file_write_reports.h).
#include <cerrno>

#include "system/close_reports.h"
#include "system/file_write_reports.h"
#include "system/leftover_reports.h"
#include "system/new_files.h"
#include "system/shared_files.h"

namespace {

int WriteEvery(int fd, std::span<const uint8_t> bytes, bool fromStart) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::span<const uint8_t> rest = bytes.subspan(done);
    WroteSome wrote = fromStart ? WriteSomeAt(fd, rest, done) : WriteSome(fd, rest);
    if (wrote.err == EINTR) continue;
    if (wrote.err != 0) return wrote.err;
    if (wrote.size == 0) return EIO;
    done += wrote.size;
  }
  return 0;
}

}  // namespace

int WriteNewFile(const std::string& path, std::string_view bytes) {
  int fd = -1;
  int err = CreateNewFile(path, &fd);
  if (err != 0) return err;
  err = WriteEvery(fd, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, false);
  int closed = CloseDescriptor(fd);
  if (err == 0) err = closed;
  if (err != 0) RemoveLeftover(path);
  return err;
}

// Nothing is cut before the new bytes are there, so a failure part-way leaves
// the new front over the old rest, never a shorter file.
int RewriteInPlace(const std::string& path, std::span<const uint8_t> bytes) {
  OpenedInPlace file = OpenInPlace(path);
  if (file.fd < 0) return file.err;
  int err = WriteEvery(file.fd, bytes, true);
  if (err == 0 && file.size > bytes.size()) err = CutFileAt(file.fd, bytes.size());
  if (err == 0) err = FlushFile(file.fd);
  int closed = CloseDescriptor(file.fd);
  if (err == 0 && closed != EINTR) err = closed;  // the descriptor is gone all the same
  return err;
}
