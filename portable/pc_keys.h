// What a sysop's terminal sends, turned into what a PC keyboard gives: arrow,
// Home/End/PgUp/PgDn, Insert/Delete and F1-F10 as 0 followed by the scan code,
// DEL (127) as Backspace (8), a lone Escape as 27 once no more bytes follow,
// Escape and another key as that key's Alt chord. A UTF-8 terminal's
// characters can be given as their CP437 bytes. Pure: fed
// with whatever bytes arrived, any split decodes alike. The caller decides when
// a pending Escape has waited long enough.
#pragma once

#include <string>
#include <string_view>

// Scan codes of the keys the terminal can send.
enum PcScanCode : unsigned char {
  kScanF1 = 59,  // F1 to F10 are 59 to 68
  kScanHome = 71,
  kScanUp = 72,
  kScanPgUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPgDn = 81,
  kScanInsert = 82,
  kScanDelete = 83,
};

// What an Escape with a byte straight after it means.
enum class EscapeThenByte : unsigned char {
  kAltChord,   // the sysop's keyboard: Alt and that key, as the PC gives it
  kDropEscape, // the caller's line: the Escape is dropped and the byte counts
               // on its own (a timed-out "ESC [" or "ESC O" gives "[" or "O")
};

struct PcKeyDecoder {
  // Bytes from 128 up are UTF-8: each character is given as its CP437 byte, or
  // as nothing when the PC's character set has none. Off, bytes pass as typed.
  bool unicodeToCp437 = false;
  // With unicodeToCp437: a byte that starts no well-formed UTF-8 character,
  // and the bytes of a character cut short, are CP437 as typed instead of
  // being dropped (a line that carries callers of either character set).
  bool cp437WhenNotUtf8 = false;
  EscapeThenByte escapeThenByte = EscapeThenByte::kAltChord;
  std::string partial;        // an escape sequence begun but not complete
  std::string utf8;           // a UTF-8 character begun but not complete
  bool altCharacter = false;  // that character came with Alt: it gives nothing
};

// Decodes `in`, appending PC key bytes to `out`. A key with a scan code is
// appended as its 0 and scan code together, by the byte that completes it.
// Sequences the table does not know are dropped whole.
void PcKeyDecode(PcKeyDecoder& decoder, std::string_view in, std::string& out);

// True while bytes of an unfinished escape sequence or character wait in the
// decoder.
bool PcKeyPending(const PcKeyDecoder& decoder);

// No more bytes came in time: a lone ESC is the Escape key (27); ESC and one
// byte is Alt and that key (or that byte alone, when the Escape is dropped); a
// longer unfinished sequence is dropped, and so is an unfinished UTF-8
// character, unless its bytes are to be CP437 (cp437WhenNotUtf8).
void PcKeyFlush(PcKeyDecoder& decoder, std::string& out);
