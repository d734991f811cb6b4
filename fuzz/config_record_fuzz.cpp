// VLTLINER.CFG as any bytes: the record parsed into the door's settings, the
// layout the door fits onto its screen, and the same bytes read as one
// setting's text.
#include <algorithm>
#include <cstring>

#include "common/liner_config.h"
#include "door/wall/layout_fit.h"
#include "fuzz/fuzz_input.h"

namespace {

// Colours and the liner count index tables, so whatever the file says they
// must come out inside them.
void CheckRanges(const LinerConfig& c) {
  Require(c.menuBarFg <= 15 && c.nameUpperColor <= 15 && c.nameLowerColor <= 15,
          "foreground colours within 0-15");
  Require(c.menuBarBg <= 7, "bar background within 0-7");
  Require(c.startColor >= 1 && c.startColor <= 15, "start colour within 1-15");
  Require(c.linerCount >= 1 && c.linerCount <= 20, "liner count within 1-20");
  Require(c.dataPath.text.size() <= kShortStringMax, "data path fits a short string");
}

// Whatever the file says, the door's fitted layout keeps every element on the
// 80 x 25 screen, and what it reports is the whole change.
void CheckLayout(LinerConfig c) {
  FitDoorSettings(c);
  const int rows = kScreenRows, cols = kScreenCols;
  Require(c.firstLinerRow + c.linerCount <= rows && c.firstNameRow + c.linerCount <= rows,
          "liners and names end by row 25");
  Require(c.firstLinerCol + c.maxLinerLength <= cols && c.firstNameCol + c.maxNameLength <= cols,
          "liners and names end by column 80");
  Require(c.newLineCol >= 2 && c.newLineCol + c.maxLinerLength <= cols,
          "the entry field's brackets within columns 1 to 80");
  for (uint8_t row : {c.menuBarRow, c.colorLabelRow, c.newLineRow, c.savePromptRow,
                      c.authorPromptRow, c.creditsRow}) {
    Require(row >= 1 && row <= rows, "rows within 1 to 25");
  }
  Require(FitDoorSettings(c).empty(), "a fitted layout needs no more changes");
}

// Reading a field and storing it back must leave the record as it was, or
// vltsetup's rewrite would change what it never edited.
void CheckFieldsRoundTrip(const ConfigRecord& record) {
  ConfigRecord copy = record;
  for (std::size_t i = 0; i < kConfigFieldCount; ++i)
    SetConfigField(copy, i, GetConfigField(record, i));
  Require(copy.bytes == record.bytes, "fields stored back unchanged");
}

void CheckSetting(std::string_view text) {
  std::optional<int32_t> number = ParseSignedNumber(text);
  uint8_t setting = ParseSetting(text);
  uint8_t expected = number ? static_cast<uint8_t>(static_cast<uint32_t>(*number) & 0xFF) : 0;
  Require(setting == expected, "setting is the number's low byte, or 0");
  bool digitsOnly =
      !text.empty() && text.size() <= 9 &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digitsOnly) Require(number && *number == std::stoi(std::string(text)), "plain decimal value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ConfigRecord record;
  std::memcpy(record.bytes.data(), data, std::min(size, record.bytes.size()));
  CheckRanges(ParseConfig(record));
  CheckLayout(ParseConfigAsTyped(record));
  CheckFieldsRoundTrip(record);
  CheckSetting(
      std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 300)));
  return 0;
}
