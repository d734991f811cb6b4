// CRC-32 (the polynomial of zip and JAM, reflected, 0xEDB88320), for the
// checksum in a liner's MSGID.
#pragma once

#include <cstdint>
#include <string_view>

uint32_t Crc32(std::string_view bytes);
