// The caller's line on Windows: a handle the host left open (DOOR32.SYS line
// 2 or the command line), or the standard handles for port 0. A socket is
// read when its event says FD_READ or FD_CLOSE, so a waiting door uses no
// CPU; a pipe or a serial port is read by a reader thread (stream_reader.h).
// Carrier: RLSD (DCD) on a serial port; until FD_CLOSE, end of file or a
// failed write elsewhere; never after a closing console window. The rules
// over these reports are system/caller_line_rules.cpp's and line_kind.cpp's.
#include "system/caller_line.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "system/line_reports.h"
#include "system/windows/handles.h"
#include "system/windows/stream_reader.h"
#include "system/windows/wait_handles.h"

namespace {

// What the layer keeps beside a line: the socket's event, or the reader.
struct LineSource {
  int fd = -1;
  WSAEVENT event = nullptr;
  bool closeSeen = false;  // FD_CLOSE came: once the data is read, the caller is gone
  StreamReader* reader = nullptr;
};

std::array<LineSource, 4> gSources;

LineSource* SourceOf(int fd) {
  for (LineSource& s : gSources) {
    if (s.fd == fd) return &s;
  }
  return nullptr;
}

LineSource& NewSource(int fd) {
  LineSource* s = SourceOf(fd);
  if (s == nullptr) s = SourceOf(-1);
  if (s == nullptr) s = &gSources.back();  // more lines than any program opens
  *s = LineSource{fd};
  return *s;
}

SOCKET SocketOf(int fd) {
  return static_cast<SOCKET>(static_cast<uintptr_t>(fd));
}

// Test-only: Wine refuses a socket handle inherited from the host, so the
// Windows test host hands the socket over with WSADuplicateSocket and names,
// in this variable, a file holding the protocol record. No real host sets it.
constexpr const char* kTestSocketRecordVariable = "VELTRIN_TEST_SOCKET_RECORD";

int SocketFromTestRecord() {
  const char* path = std::getenv(kTestSocketRecordVariable);
  if (path == nullptr || path[0] == '\0') return -1;
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WSAPROTOCOL_INFOW info{};
  if (bytes.size() != sizeof info) return -1;
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(&info));
  StartSockets();
  SOCKET s = WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, 0);
  return s == INVALID_SOCKET ? -1 : static_cast<int>(s);
}

// A character handle is a console, a serial port (it has a comm state) or
// some other device.
LineKind CharacterDeviceKind(HANDLE handle) {
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return LineKind::Terminal;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  return GetCommState(handle, &dcb) ? LineKind::SerialDevice : LineKind::Other;
}

bool IsFolder(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The socket's reads are told by its event; WSAEventSelect also makes it
// non-blocking, which the sends wait out (write_all.cpp).
void WatchLine(const CallerLine& line) {
  LineSource& source = NewSource(line.readFd);
  if (LineIsSocket(line.kind)) {
    source.event = WSACreateEvent();
    WSAEventSelect(SocketOf(line.readFd), source.event, FD_READ | FD_CLOSE);
    return;
  }
  // Port 0 on a console is the sysop's keyboard too, which reads it.
  if (line.kind == LineKind::Terminal) return;
  source.reader = StartStreamReader(HandleOf(line.readFd), line.kind == LineKind::SerialDevice);
}

// A socket's FD_CLOSE, noted as it comes: once the data is read, the caller
// is gone.
void NoteSocketEvents(LineSource& source, SOCKET s) {
  WSANETWORKEVENTS events{};
  if (WSAEnumNetworkEvents(s, source.event, &events) == 0 && (events.lNetworkEvents & FD_CLOSE)) {
    source.closeSeen = true;
  }
}

LineRead ReadSocket(LineSource& source, SOCKET s, std::span<char> room) {
  NoteSocketEvents(source, s);
  int n = recv(s, room.data(), static_cast<int>(room.size()), 0);
  if (n > 0) return LineRead{static_cast<std::size_t>(n), false};
  bool ended = n == 0 || WSAGetLastError() != WSAEWOULDBLOCK || source.closeSeen;
  return LineRead{0, ended};
}

LineRead ReadReader(LineSource& source, std::span<char> room) {
  bool ended = false;
  std::string bytes = TakeFromReader(source.reader, room.size(), ended);
  std::copy(bytes.begin(), bytes.end(), room.begin());
  return LineRead{bytes.size(), ended};
}

}  // namespace

DescriptorLook LookAtDescriptor(int fd) {
  HANDLE handle = HandleOf(fd);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return DescriptorLook{};
  if (IsSocketHandle(fd)) return DescriptorLook{DescriptorForm::kSocket};
  DWORD type = GetFileType(handle);
  switch (type) {
    case FILE_TYPE_DISK:
      return DescriptorLook{IsFolder(handle) ? DescriptorForm::kFolder : DescriptorForm::kRegularFile};
    case FILE_TYPE_PIPE: return DescriptorLook{DescriptorForm::kStream, LineKind::Pipe};
    case FILE_TYPE_CHAR: return DescriptorLook{DescriptorForm::kStream, CharacterDeviceKind(handle)};
    default:
      if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return DescriptorLook{};
      return DescriptorLook{DescriptorForm::kStream};
  }
}

SocketLook LookAtSocket(int fd) {
  SocketLook look;
  int type = 0;
  int size = sizeof type;
  if (getsockopt(SocketOf(fd), SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size) != 0) {
    return look;
  }
  look.typeKnown = true;
  look.stream = type == SOCK_STREAM;
  WSAPROTOCOL_INFOW info{};
  size = sizeof info;
  look.internet = getsockopt(SocketOf(fd), SOL_SOCKET, SO_PROTOCOL_INFOW,
                             reinterpret_cast<char*>(&info), &size) == 0 &&
                  (info.iAddressFamily == AF_INET || info.iAddressFamily == AF_INET6);
  return look;
}

bool SocketListening(int fd) {
  BOOL listening = FALSE;
  int size = sizeof listening;
  return getsockopt(SocketOf(fd), SOL_SOCKET, SO_ACCEPTCONN, reinterpret_cast<char*>(&listening),
                    &size) == 0 &&
         listening;
}

void ReleaseLineSockets() {
  for (LineSource& source : gSources) {
    if (source.event == nullptr) continue;
    SOCKET s = SocketOf(source.fd);
    WSAEventSelect(s, nullptr, 0);
    u_long blocking = 0;
    ioctlsocket(s, FIONBIO, &blocking);
    WSACloseEvent(source.event);
    source = LineSource{};
  }
}

HANDLE LineWaitHandle(const CallerLine& line) {
  const LineSource* source = SourceOf(line.readFd);
  if (source == nullptr) return nullptr;
  if (source->event != nullptr) return source->event;
  return source->reader != nullptr ? ReaderEvent(source->reader) : nullptr;
}

int LineDescriptorFor(int port) {
  if (port == 0) return port;
  int handedOver = SocketFromTestRecord();
  return handedOver >= 0 ? handedOver : port;
}

void SetUpLineForCall(CallerLine& line, int) {
  WatchLine(line);
}

LineRead ReadLineArrived(const CallerLine& line, std::span<char> room) {
  LineSource* source = SourceOf(line.readFd);
  if (source == nullptr) return LineRead{};
  if (source->event != nullptr) return ReadSocket(*source, SocketOf(line.readFd), room);
  if (source->reader != nullptr) return ReadReader(*source, room);
  return LineRead{};
}

// A socket tells its close apart from its data; a stream's reader does not.
bool LineFarEndGone(const CallerLine& line) {
  LineSource* source = SourceOf(line.readFd);
  if (source == nullptr || source->event == nullptr) return false;
  NoteSocketEvents(*source, SocketOf(line.readFd));
  return source->closeSeen;
}

bool SerialCarrierDetected(const CallerLine& line) {
  DWORD status = 0;
  if (!GetCommModemStatus(HandleOf(line.readFd), &status)) return false;
  return (status & MS_RLSD_ON) != 0;
}

// The same handle, the same socket, or two handles on the one console.
bool SameOpenStream(int a, int b) {
  if (a < 0 || b < 0) return false;
  HANDLE ha = HandleOf(a);
  HANDLE hb = HandleOf(b);
  if (ha == hb) return true;
  DWORD mode = 0;
  return GetConsoleMode(ha, &mode) && GetConsoleMode(hb, &mode);
}

// Windows reports no output queue for a socket or a pipe that a door can ask
// cheaply; the door paces such a line by its rate alone.
std::optional<std::size_t> LineOutputQueued(const CallerLine&) {
  return std::nullopt;
}
