// The RemoteAccess drop files, EXITINFO.BBS and USERON.BBS in the folder "RA"
// names: the form a port number on the command line leads to. Pure: their
// first records in, the call out; reading them is drop_file_read's.
//
// EXITINFO.BBS, first record of 2363 bytes (little-endian):
//   OFFSET  SIZE  MEANING
//        0     2  baud rate; 0 means a local call, any other the caller's rate
//      241   256  short string: the caller's name
// USERON.BBS, first record of 214 bytes, whatever the node:
//   OFFSET  SIZE  MEANING
//       36   178  short string: the caller's handle (its length byte is cut
//                 to the 177 characters the record still holds)
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/short_string.h"
#include "door/console/drop_file.h"

inline constexpr std::size_t kExitInfoRecordSize = 2363;
inline constexpr std::size_t kUserOnRecordSize = 214;

// "RA" with a closing "\" (an unset or empty value gives "\"). Kept whole:
// a folder path longer than 255 characters still leads to its drop files.
std::string HostPathFromEnvironment(const char* ra);

struct ExitInfoFields {
  uint16_t baud = 0;
  ShortString userName;
};
ExitInfoFields ParseExitInfo(std::span<const uint8_t, kExitInfoRecordSize> record);
ShortString ParseUserOnHandle(std::span<const uint8_t, kUserOnRecordSize> record);

// The call both records give: the caller's name and rate from EXITINFO.BBS
// (a local call when its baud rate is 0), the handle from USERON.BBS.
DropFileCall RemoteAccessCall(const ExitInfoFields& exitInfo, const ShortString& handle);
