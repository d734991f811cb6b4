// The table of drop-file formats and its lookups.
#include "door/console/drop_file_formats.h"

#include "door/console/door32.h"
#include "door/console/door_sys.h"
#include "door/console/text_lines.h"

namespace {

constexpr DropFileFormat kFormats[] = {
    {"DOOR32.SYS", DropFileLead::kNamed, LineSource::Door32, ParseDoor32},
    {"DOOR.SYS", DropFileLead::kNamed, LineSource::DoorSys, ParseDoorSys},
    {"EXITINFO.BBS", DropFileLead::kPortNumber, LineSource::PortNumber, nullptr},
};

// The one format a port number leads to.
constexpr std::size_t kPortNumberRow = 2;
static_assert(kFormats[kPortNumberRow].lead == DropFileLead::kPortNumber);

}  // namespace

std::span<const DropFileFormat> DropFileFormats() {
  return kFormats;
}

const DropFileFormat* FormatNamedBy(std::string_view parameter) {
  for (const DropFileFormat& format : kFormats) {
    if (format.lead == DropFileLead::kNamed && NamesFile(parameter, format.fileName)) {
      return &format;
    }
  }
  return nullptr;
}

const DropFileFormat& PortNumberFormat() {
  return kFormats[kPortNumberRow];
}
