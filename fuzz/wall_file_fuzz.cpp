// LINEDATA.DAT as any bytes, drawn with any settings the configuration can
// give: decoding, the name cut, the sends that draw and erase the wall, the
// shift of a save and the encoding written back.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/liner_config.h"
#include "door/wall/wall_render.h"
#include "fuzz/fuzz_config.h"
#include "fuzz/fuzz_input.h"
#include "store/wall_record.h"

namespace {

LinerWall WallFrom(FuzzInput& in) {
  std::array<uint8_t, kWallRecordSize> record{};
  std::string bytes = TakeBytes(in, kWallRecordSize);
  std::memcpy(record.data(), bytes.data(), bytes.size());
  return DecodeWall(record);
}

void CheckDrawing(const LinerConfig& config, LinerWall wall) {
  TruncateShownNames(wall, config.linerCount, config.maxNameLength);
  for (std::size_t i = 0; i < config.linerCount; ++i)
    Require(wall.slots[i].author.text.size() <= config.maxNameLength, "shown names cut");
  std::size_t nameChars = 0;
  for (std::size_t i = 0; i < config.linerCount; ++i) nameChars += wall.slots[i].author.text.size();
  Require(NameSends(config, wall).size() == 2 * nameChars, "two sends per name character");
  std::size_t linerSends = LinerSends(config, wall).size();
  Require(linerSends <= config.linerCount * kShortStringMax, "at most one send per liner byte");
  std::size_t cells =
      std::size_t{config.linerCount} * (config.maxLinerLength + 1u + config.maxNameLength + 1u);
  std::string erase = EraseFrame(config);
  Require(static_cast<std::size_t>(std::count(erase.begin(), erase.end(), 'H')) == cells,
          "one erase position per cell");
}

void CheckSaveRoundTrip(const LinerConfig& config, LinerWall wall, const LinerSlot& newLiner) {
  ShiftInLiner(wall, config.linerCount, newLiner);
  Require(wall.slots[config.linerCount - 1].text.text == newLiner.text.text, "new liner placed");
  auto record = EncodeWall(wall);
  LinerWall reread = DecodeWall(record);
  for (std::size_t i = 0; i < kWallSlots; ++i) {
    Require(reread.slots[i].text.text == wall.slots[i].text.text, "text survives a save");
    Require(reread.slots[i].author.text == wall.slots[i].author.text, "author survives a save");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  LinerConfig config = TakeConfig(in);
  LinerSlot newLiner{MakeShortString(TakeBytes(in, TakeByte(in))),
                     MakeShortString(TakeBytes(in, TakeByte(in)))};
  LinerWall wall = WallFrom(in);
  CheckDrawing(config, wall);
  CheckSaveRoundTrip(config, wall, newLiner);
  return 0;
}
