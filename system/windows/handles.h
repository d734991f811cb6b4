// How the layer's descriptor numbers name Windows handles, and the Win32
// errors turned into the errno values the programs report and exit with.
// Numbers 0, 1 and 2 are the standard handles; any other number is the
// handle's own value (a host's inherited socket, a file the layer opened).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstdint>

// windows.h names its own ReplaceFile; the layer's (dos_files.h) is meant.
#undef ReplaceFile

HANDLE HandleOf(int fd);
int FdOf(HANDLE handle);

// True when `fd` is a socket (WSAStartup is done first, once).
bool IsSocketHandle(int fd);
void StartSockets();

// The errno value closest to a Win32 error, for reports and exit codes.
int ErrnoOf(DWORD error);

// An OVERLAPPED record that places a read or a write at `offset` of a file.
OVERLAPPED AtOffset(uint64_t offset);
