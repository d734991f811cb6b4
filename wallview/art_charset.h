// Background art saved as UTF-8 by a modern editor, recognised and turned into
// the code page 437 bytes the door sends (a UTF-8 caller gets them back as
// UTF-8 at the output). Art is UTF-8 when everything before its end (a Ctrl-Z,
// or else a SAUCE record and its comments at the end of the file) is valid
// UTF-8 holding at least one box, block or shade character (U+2500 to
// U+25FF): real CP437 art never is. Pure: fed the file in chunks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint64_t kNoPosition = UINT64_MAX;

// One UTF-8 character being read.
struct Utf8Reading {
  char32_t codePoint = 0;
  uint8_t left = 0;       // continuation bytes still to come
  char32_t minimum = 0;   // the least code point this length may hold
  uint64_t start = 0;     // where the character began in the file
};

struct ArtCharsetCheck {
  uint64_t length = 0;                 // bytes seen so far
  uint64_t firstInvalid = kNoPosition; // where the first broken character began
  uint64_t firstBox = kNoPosition;     // where the first U+2500..U+25FF began
  uint64_t ctrlZ = kNoPosition;        // the first Ctrl-Z
  Utf8Reading reading;
  std::string tail;  // the file's last bytes, for a SAUCE record at its end
};

void CheckArtChunk(ArtCharsetCheck& check, std::string_view chunk);

// Where the art ends, once the whole file has been checked.
uint64_t ArtEnd(const ArtCharsetCheck& check);

// Once the whole file has been checked: true for UTF-8 art.
bool IsUtf8Art(const ArtCharsetCheck& check);

// True once the rest of the file can change neither IsUtf8Art nor, for UTF-8
// art, ArtEnd: a Ctrl-Z has ended the art, or a broken character lies further
// back than a SAUCE record with all its comments could reach. CP437 art is
// then known after its first chunks, not read through to its end.
bool ArtCharsetKnown(const ArtCharsetCheck& check);

// Turns UTF-8 art into CP437 as it is read: each character as its CP437 byte,
// "?" for one CP437 lacks or a broken one; bytes from `artEnd` on (a SAUCE
// record) pass unchanged.
struct ArtToCp437 {
  uint64_t artEnd = kNoPosition;
  uint64_t at = 0;
  Utf8Reading reading;
};

std::string ConvertArtChunk(ArtToCp437& converter, std::string_view chunk);

// What is left of a character the file ended inside.
std::string FinishArt(ArtToCp437& converter);

// A whole file as the door sends it: UTF-8 art as its CP437 characters, any
// other file unchanged.
std::string ArtAsCp437(std::string_view file);
