// A test host for the Windows build under Wine: it takes one caller on a TCP
// port of its own and hands the connection to the door it starts. Wine
// refuses socket handles inherited by a child, so the socket goes over as
// real hosts cannot send it: duplicated for the child (WSADuplicateSocket),
// its protocol record in a file the child is told of by the door's test-only
// variable. Usage:
//   socket_host PORTFILE RECORDFILE PROGRAM [ARGUMENTS...]
// It writes the port it listens on to PORTFILE, and exits with the door's
// exit code.
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "socket_host: %s failed (%lu, %d)\n", what, GetLastError(), WSAGetLastError());
  return 125;
}

// Each argument quoted the way the C runtime splits a command line again.
std::string Quoted(const std::string& argument) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

void WriteWhole(const std::string& path, const char* bytes, std::size_t size) {
  std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
  }
  MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: socket_host PORTFILE RECORDFILE PROGRAM [ARGUMENTS...]\n");
    return 125;
  }
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return Fail("WSAStartup");
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return Fail("listen");
  }
  std::string port = std::to_string(ntohs(address.sin_port)) + "\n";
  WriteWhole(argv[1], port.data(), port.size());

  SOCKET caller = accept(listener, nullptr, nullptr);
  if (caller == INVALID_SOCKET) return Fail("accept");
  closesocket(listener);

  std::string commandLine;
  for (int i = 3; i < argc; ++i) {
    if (i > 3) commandLine += ' ';
    commandLine += Quoted(argv[i]);
  }
  SetEnvironmentVariableA("VELTRIN_TEST_SOCKET_RECORD", argv[2]);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &child)) {
    return Fail("CreateProcess");
  }
  WSAPROTOCOL_INFOW record{};
  if (WSADuplicateSocketW(caller, child.dwProcessId, &record) != 0) {
    TerminateProcess(child.hProcess, 125);
    return Fail("WSADuplicateSocket");
  }
  WriteWhole(argv[2], reinterpret_cast<const char*>(&record), sizeof record);
  ResumeThread(child.hThread);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 125;
  GetExitCodeProcess(child.hProcess, &code);
  closesocket(caller);
  return static_cast<int>(code);
}
