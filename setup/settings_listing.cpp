// The settings listed as text. The value the door reads a field as is shown
// beside the text whenever the two differ ("7x" reads as 0, "300" as 44), and
// so is what the door keeps it within where a table bounds it.
#include "setup/settings_listing.h"

#include <algorithm>

#include "common/exit_codes.h"
#include "common/setting_meanings.h"
#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"
#include "system/tool_output.h"
#include "store/config_read.h"

namespace {

uint8_t Value(const LinerConfig& c, std::size_t field) {
  const uint8_t values[] = {
      c.firstLinerRow, c.firstLinerCol, c.firstNameRow,    c.firstNameCol,    c.menuBarRow,
      c.menuBarCol,    c.colorLabelRow, c.colorLabelCol,   c.newLineRow,      c.newLineCol,
      c.savePromptRow, c.savePromptCol, c.authorPromptRow, c.authorPromptCol, c.creditsRow,
      c.creditsCol,    c.menuBarFg,     c.menuBarBg,       c.nameUpperColor,  c.nameLowerColor,
      c.startColor,    c.linerCount,    c.maxLinerLength,  c.maxNameLength,
  };
  return values[field];
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text + " ";
}

std::string ValueWords(const ConfigRecord& record, const SettingMeaning& setting,
                       const LinerConfig& typed, const LinerConfig& kept) {
  std::string text = GetConfigField(record, setting.field).text;
  if (setting.kind == SettingKind::Folder) {
    return "\"" + text + "\" (" + (text.empty() ? "the door's folder" : NativePath(text)) + ")";
  }
  uint8_t value = Value(typed, setting.field);
  std::string words = text.empty() ? "\"\"" : text;
  // Appended piece by piece: MinGW's g++ warns (-Wrestrict, wrongly) on
  // " (read as " + std::to_string(value).
  if (std::to_string(value) != text)
    words.append(" (read as ").append(std::to_string(value)).append(")");
  uint8_t used = Value(kept, setting.field);
  if (used != value) words.append(" (the door uses ").append(std::to_string(used)).append(")");
  bool colour = setting.kind == SettingKind::Colour || setting.kind == SettingKind::Background;
  if (colour) words.append(" ").append(ColourName(used));
  return words;
}

}  // namespace

std::string SettingsListing(const ConfigRecord& record, const std::string& path) {
  const LinerConfig typed = ParseConfigAsTyped(record);
  LinerConfig kept = typed;
  KeepTableRanges(kept);
  std::string listing = "Settings in " + path + ":\n";
  for (const SettingMeaning& setting : kSettingMeanings) {
    listing += "  " + Padded(std::string(setting.name), 15) +
               Padded(ValueWords(record, setting, typed, kept), 24) + std::string(setting.meaning) +
               "\n";
  }
  return listing;
}

void PrintSettings(const std::string& folder) {
  std::string dosPath(kConfigFileName);
  if (!folder.empty()) {
    dosPath = folder;
    if (dosPath.back() != '/' && dosPath.back() != '\\') dosPath += '/';
    dosPath += kConfigFileName;
  }
  std::string path = FullPath(ResolveExistingPath(dosPath));
  RecordRead read = ReadRecordFile(dosPath, kConfigRecordSize);
  if (!read.problem.empty()) {
    FailWithDetail("\xFE " + read.problem, "tried " + path,
                   read.cutShort ? kExitShortRecord : kExitMissingFile);
  }
  WriteToolText(SettingsListing(ConfigRecordOf(read), path));
  WriteToolLine(
      "veltrin --check also names each position and length the door moves to keep "
      "the wall on its 80 x 25 screen.");
  EndProgram(kExitNormal);
}
