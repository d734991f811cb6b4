// Configuration record: field access, setting parsing and defaults.
#include "common/liner_config.h"

#include <algorithm>
#include <optional>


namespace {

constexpr std::array<std::string_view, kConfigFieldCount> kDefaultTexts = {
    "11", "24", "11", "1",  "23", "25", "23", "5",  "23", "23", "24", "30", "24",
    "25", "24", "18", "15", "4",  "15", "7",  "12", "10", "56", "20", "",
};

std::span<const uint8_t> FieldBytes(const ConfigRecord& record, std::size_t index) {
  return std::span<const uint8_t>(record.bytes)
      .subspan(index * kShortStringField, kShortStringField);
}

std::optional<int> DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') v = c - 'A' + 10;
  if (v < 0) return std::nullopt;
  return v;
}

uint8_t Clamp(uint8_t value, uint8_t low, uint8_t high) {
  return std::clamp(value, low, high);
}

}  // namespace

std::optional<int32_t> ParseSignedNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  // Decimal is bounded by the signed range; hexadecimal may use all 32 bits,
  // as in "$FFFFFFFF" for -1.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    std::optional<int> digit = DigitValue(text[i], base);
    if (!digit) return std::nullopt;
    value = value * base + *digit;
    if (value > limit) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

ShortString GetConfigField(const ConfigRecord& record, std::size_t index) {
  return ReadShortField(FieldBytes(record, index));
}

void SetConfigField(ConfigRecord& record, std::size_t index, const ShortString& value) {
  WriteShortField(
      std::span<uint8_t>(record.bytes).subspan(index * kShortStringField, kShortStringField),
      value);
}

uint8_t ParseSetting(std::string_view text) {
  std::optional<int32_t> value = ParseSignedNumber(text);
  return value ? static_cast<uint8_t>(static_cast<uint32_t>(*value) & 0xFF) : 0;
}

LinerConfig ParseConfigAsTyped(const ConfigRecord& record) {
  auto number = [&](std::size_t index) { return ParseSetting(GetConfigField(record, index).text); };
  LinerConfig c;
  c.dataPath = GetConfigField(record, kDataPath);
  c.firstLinerRow = number(kFirstLinerRow);
  c.firstLinerCol = number(kFirstLinerCol);
  c.firstNameRow = number(kFirstNameRow);
  c.firstNameCol = number(kFirstNameCol);
  c.menuBarRow = number(kMenuBarRow);
  c.menuBarCol = number(kMenuBarCol);
  c.colorLabelRow = number(kColorLabelRow);
  c.colorLabelCol = number(kColorLabelCol);
  c.newLineRow = number(kNewLineRow);
  c.newLineCol = number(kNewLineCol);
  c.savePromptRow = number(kSavePromptRow);
  c.savePromptCol = number(kSavePromptCol);
  c.authorPromptRow = number(kAuthorPromptRow);
  c.authorPromptCol = number(kAuthorPromptCol);
  c.creditsRow = number(kCreditsRow);
  c.creditsCol = number(kCreditsCol);
  c.menuBarFg = number(kMenuBarFg);
  c.menuBarBg = number(kMenuBarBg);
  c.nameUpperColor = number(kNameUpperColor);
  c.nameLowerColor = number(kNameLowerColor);
  c.startColor = number(kStartColor);
  c.linerCount = number(kLinerCount);
  c.maxLinerLength = number(kMaxLinerLength);
  c.maxNameLength = number(kMaxNameLength);
  return c;
}

std::vector<SettingChange> KeepTableRanges(LinerConfig& c) {
  // Colours index the eight-entry ANSI map and the wall has twenty slots, so a
  // value the editor let through is brought to the nearest one that exists
  // instead of reading past a table.
  struct TableRange {
    std::size_t field;
    uint8_t* value;
    uint8_t low;
    uint8_t high;
    const char* reason;
  };
  const TableRange ranges[] = {
      {kMenuBarFg, &c.menuBarFg, 0, 15, "colours are 0 to 15"},
      {kMenuBarBg, &c.menuBarBg, 0, 7, "a background colour is 0 to 7"},
      {kNameUpperColor, &c.nameUpperColor, 0, 15, "colours are 0 to 15"},
      {kNameLowerColor, &c.nameLowerColor, 0, 15, "colours are 0 to 15"},
      {kStartColor, &c.startColor, 1, 15, "a liner starts in a colour from 1 to 15"},
      {kLinerCount, &c.linerCount, 1, 20, "the wall holds 1 to 20 liners"},
  };
  std::vector<SettingChange> changes;
  for (const TableRange& range : ranges) {
    uint8_t kept = Clamp(*range.value, range.low, range.high);
    if (kept == *range.value) continue;
    changes.push_back({range.field, *range.value, kept, range.reason});
    *range.value = kept;
  }
  return changes;
}

LinerConfig ParseConfig(const ConfigRecord& record) {
  LinerConfig c = ParseConfigAsTyped(record);
  KeepTableRanges(c);
  return c;
}

ConfigRecord DefaultConfig() {
  ConfigRecord record;
  for (std::size_t i = 0; i < kConfigFieldCount; ++i) {
    SetConfigField(record, i, MakeShortString(kDefaultTexts[i]));
  }
  return record;
}
