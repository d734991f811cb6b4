// Decoding the first records of EXITINFO.BBS and USERON.BBS.
#include "door/console/ra_drop_files.h"

#include "door/console/line_pace.h"

namespace {

constexpr std::size_t kExitInfoNameOffset = 241;
constexpr std::size_t kUserOnHandleOffset = 36;

uint16_t ReadU16LE(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::string HostPathFromEnvironment(const char* ra) {
  std::string path = ra ? ra : "";
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

ExitInfoFields ParseExitInfo(std::span<const uint8_t, kExitInfoRecordSize> record) {
  ExitInfoFields fields;
  fields.baud = ReadU16LE(record.data());
  fields.userName = ReadShortField(record.subspan(kExitInfoNameOffset));
  return fields;
}

ShortString ParseUserOnHandle(std::span<const uint8_t, kUserOnRecordSize> record) {
  return ReadShortField(record.subspan(kUserOnHandleOffset));
}

DropFileCall RemoteAccessCall(const ExitInfoFields& exitInfo, const ShortString& handle) {
  DropFileCall call;
  call.localCall = exitInfo.baud == 0;
  call.lineRate = LineRateFromNumber(exitInfo.baud);
  call.userName = exitInfo.userName;
  call.userHandle = handle;
  return call;
}
