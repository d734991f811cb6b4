// Files handed to another program through a folder it watches (a tosser's
// inbound): a new file appears whole under a name nobody else holds, or not
// at all, and never replaces a file already there.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes `bytes` to a temporary file beside the native `path`, flushes it,
// then gives it the name `path` only if no file has it: 0, EEXIST when one
// does (nothing is left behind then), or the errno that stopped it.
int PublishNewFile(const std::string& path, std::span<const uint8_t> bytes);
