// Test fixtures for a board: a temporary folder with the host's drop files, the
// door's configuration and its data files, built byte for byte as hosts and
// vltsetup write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/liner_config.h"

// A new empty folder under the system's temporary folder.
std::string MakeTempFolder(std::string_view tag);

void WriteFileBytes(const std::string& path, std::string_view bytes);
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);

// EXITINFO.BBS (2363 bytes): baud at offset 0, the name at offset 241.
std::string ExitInfoBytes(uint16_t baud, std::string_view userName);
// USERON.BBS (214 bytes): the handle at offset 36.
std::string UserOnBytes(std::string_view handle);

// Both drop files in `folder` (the folder "RA" names).
void WriteDropFiles(const std::string& folder, uint16_t baud, std::string_view userName,
                    std::string_view handle);

void WriteConfigFile(const std::string& folder, const ConfigRecord& record);

// The 10240-byte wall file with the given (text, author) pairs in slots 1, 2, ...
struct TestSlot {
  std::string text;
  std::string author;
};
std::string WallBytes(std::initializer_list<TestSlot> slots);

// A board laid out as a host and a sysop leave it: the door's folder with
// `config` as VLTLINER.CFG, `background` as LINESCRN.ANS and `wall` as
// LINEDATA.DAT, and "ra" inside it with the drop files of Jane Caller
// (handle JaneDoe) at `baud` (0: a local call).
struct TestBoard {
  std::string folder;
  std::string ra;
  std::string wallPath() const { return folder + "/LINEDATA.DAT"; }
};
TestBoard MakeTestBoard(std::string_view tag, uint16_t baud, std::string_view background,
                        std::string_view wall, const ConfigRecord& config = DefaultConfig());
