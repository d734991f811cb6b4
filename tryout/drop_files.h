// The drop files a host leaves for one call, built as bytes: DOOR32.SYS and
// RemoteAccess's EXITINFO.BBS and USERON.BBS. Writing them is the board's job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TryoutCaller {
  std::string name;    // real name, offered by the door as "(N)AME"
  std::string handle;  // alias, offered as "(H)ANDLE"
  uint16_t baud = 38400;
  int commHandle = 3;  // the descriptor the door finds the caller's socket on
};

// DOOR32.SYS, eleven CR LF lines:
//   1 comm type 2 (telnet)   2 comm handle       3 baud
//   4 host name and version  5 user record 1     6 real name
//   7 handle                 8 security level    9 minutes left
//  10 emulation 1 (ANSI)    11 node 1
std::string Door32SysText(const TryoutCaller& caller);

// EXITINFO.BBS, 2363 bytes, little-endian:
//   OFFSET  SIZE  MEANING
//        0     2  baud rate (0 would mean a local call)
//      241   256  the caller's name, short string
// every other byte zero.
std::string ExitInfoBytes(const TryoutCaller& caller);

// USERON.BBS, one record of 214 bytes:
//   OFFSET  SIZE  MEANING
//       36   178  the caller's handle, short string (at most 177 characters)
// every other byte zero.
std::string UserOnBytes(const TryoutCaller& caller);
