// The caller's line as every system has it: how much is taken in and when the
// system is asked again, how a stopped input or a failed write marks the
// line and how carrier is judged (taking a byte is input_take.cpp's). The bodies
// (linux/, windows/) report what their system says (line_reports.h).
#include "system/caller_line.h"

#include "system/input_arrival.h"
#include "system/line_reports.h"
#include "system/program_exit.h"
#include "system/standard_streams.h"
#include "system/write_all.h"

namespace {

// What the line holds for the door before it stops reading: a receive
// buffer's worth of keys typed ahead. The rest waits in the system, whose
// flow control holds back a caller who types or pastes faster than the door
// reads: such input costs no memory and loses no byte.
constexpr std::size_t kReceiveBufferSize = 4096;

// End of file or a failed read. A serial device's carrier is its DCD line, so
// there the read only ends input; everywhere else the caller is gone.
void InputStopped(CallerLine& line) {
  line.inputEnded = true;
  if (line.kind != LineKind::SerialDevice) line.hungUp = true;
}

void Deliver(CallerLine& line, std::string_view bytes) {
  std::string& held = RoomToHold(line.pending);
  if (line.telnet) {
    TelnetDecode(line.telnetIn, bytes, held);
  } else {
    held.append(bytes);
  }
}

// With the buffer full nothing is read, yet a caller who hangs up is seen.
void TakeIn(CallerLine& line) {
  if (HeldCount(line.pending) >= kReceiveBufferSize) {
    if (line.kind != LineKind::SerialDevice && LineFarEndGone(line)) InputStopped(line);
    return;
  }
  char buffer[kReceiveBufferSize];
  LineRead got = ReadLineArrived(line, buffer);
  if (got.size > 0) {
    ++line.batches;
    Deliver(line, std::string_view(buffer, got.size));
  }
  if (got.ended) InputStopped(line);
}

// The door's own knowledge of the line is old after anything that takes
// time: a write or a wait.
void ForgetWhatWasSeen(CallerLine& line) {
  line.quiet = false;
  line.askedWhileHolding = false;
}

}  // namespace

// Keys are read in batches: what has arrived comes in with one read, and
// while it lasts the system is asked again (for more keys or a hang-up) only
// after the door has written or waited.
void LineTakeArrived(CallerLine& line) {
  if (line.hungUp || line.inputEnded || line.quiet) return;
  if (Holding(line.pending) && line.askedWhileHolding) return;
  TakeIn(line);
  line.askedWhileHolding = Holding(line.pending);
}

bool OpenCallerLine(CallerLine& line, int port) {
  line = CallerLine{};
  if (port < 0) return false;
  port = LineDescriptorFor(port);
  line.readFd = port;
  line.writeFd = port == 0 ? 1 : port;
  if (port == 0) {
    if (!DescriptorAllows(0, true, false) || !DescriptorAllows(1, false, true)) return false;
    line.kind = LineKindOf(line.readFd);
  } else {
    DescriptorKind described = DescribeDescriptor(port);
    if (!CanCarryCall(described)) return false;
    line.kind = LineKindOfCarrier(described);
  }
  line.telnet = line.kind == LineKind::TcpSocket;
  SetUpLineForCall(line, port);
  return true;
}

bool LineSharesStream(const CallerLine& line, int fd) {
  if (SameOpenStream(line.writeFd, fd)) return true;
  // A socket or a serial device reads and writes on one descriptor: asked once.
  return line.readFd != line.writeFd && SameOpenStream(line.readFd, fd);
}

bool LineCarrierPresent(CallerLine& line) {
  if (HangupSignalled()) line.hungUp = true;
  LineTakeArrived(line);
  if (line.hungUp) return false;
  if (line.kind == LineKind::SerialDevice) return SerialCarrierDetected(line);
  return true;
}

void LineWrite(CallerLine& line, std::string_view bytes) {
  if (line.hungUp || bytes.empty()) return;
  WriteTarget target{line.writeFd, LineIsSocket(line.kind), true};
  int err = line.telnet ? WriteAll(target, TelnetEscape(bytes)) : WriteAll(target, bytes);
  if (err != 0) line.hungUp = true;
  ForgetWhatWasSeen(line);  // a write may take long
}
