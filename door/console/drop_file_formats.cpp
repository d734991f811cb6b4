// The table of drop-file formats and its lookups.
#include "door/console/drop_file_formats.h"

#include <vector>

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

std::string NamedFormatsInWords(std::string_view first, std::string_view last) {
  std::vector<std::string_view> items;
  if (!first.empty()) items.push_back(first);
  for (const DropFileFormat& format : kFormats) {
    if (format.lead == DropFileLead::kNamed) items.push_back(format.fileName);
  }
  if (!last.empty()) items.push_back(last);
  std::string words;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) words += i + 1 == items.size() ? " or " : ", ";
    words += items[i];
  }
  return words;
}
