// Terminal key sequences turned into PC keyboard bytes. The decoder keeps the
// unfinished sequence as its whole state, so bytes may arrive in any pieces;
// when a lone ESC has waited long enough is for the keyboard to decide.
#include "portable/pc_keys.h"

#include <array>

#include "portable/ascii_case.h"
#include "portable/cp437.h"

namespace {

constexpr char kEsc = 27;
// Parameters of an unknown CSI are not kept beyond this, so a flood of them
// cannot grow the state; no known sequence is this long, so it is still dropped.
constexpr std::size_t kMaxSequence = 16;

struct KeySequence {
  std::string_view afterEsc;
  unsigned char scanCode;
};

constexpr std::array<KeySequence, 41> kKeySequences = {{
    {"[A", kScanUp},       {"OA", kScanUp},       {"[B", kScanDown},     {"OB", kScanDown},
    {"[C", kScanRight},    {"OC", kScanRight},    {"[D", kScanLeft},     {"OD", kScanLeft},
    {"[H", kScanHome},     {"OH", kScanHome},     {"[1~", kScanHome},    {"[7~", kScanHome},
    {"[F", kScanEnd},      {"OF", kScanEnd},      {"[4~", kScanEnd},     {"[8~", kScanEnd},
    {"[5~", kScanPgUp},    {"[6~", kScanPgDn},    {"[2~", kScanInsert},  {"[3~", kScanDelete},
    {"OP", kScanF1},       {"OQ", kScanF1 + 1},   {"OR", kScanF1 + 2},   {"OS", kScanF1 + 3},
    {"[11~", kScanF1},     {"[12~", kScanF1 + 1}, {"[13~", kScanF1 + 2}, {"[14~", kScanF1 + 3},
    {"[15~", kScanF1 + 4}, {"[17~", kScanF1 + 5}, {"[18~", kScanF1 + 6}, {"[19~", kScanF1 + 7},
    {"[20~", kScanF1 + 8}, {"[21~", kScanF1 + 9},
    // The Linux console's F1 to F5.
    {"[[A", kScanF1},      {"[[B", kScanF1 + 1},  {"[[C", kScanF1 + 2},  {"[[D", kScanF1 + 3},
    {"[[E", kScanF1 + 4},
}};

// Alt+letter arrives as ESC and the letter; the PC gives the letter key's scan
// code, and the keyboard's rows are numbered in order.
struct KeyRow {
  std::string_view letters;
  unsigned char firstScanCode;
};
// The digit row's Alt chords come from the PC keyboard as 120 to 131.
constexpr std::array<KeyRow, 4> kLetterRows = {
    {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"1234567890-=", 120}}};

void EmitScan(std::string& out, unsigned char scanCode) {
  out.push_back(0);
  out.push_back(static_cast<char>(scanCode));
}

int AltScanCode(char c) {
  char lower = AsciiLower(c);
  for (const KeyRow& row : kLetterRows) {
    std::size_t at = row.letters.find(lower);
    if (at != std::string_view::npos) return row.firstScanCode + static_cast<int>(at);
  }
  return -1;
}

// Alt with a key that sends a control byte, as the PC reports it.
struct AltControlKey {
  char byte;
  unsigned char scanCode;
};
constexpr std::array<AltControlKey, 3> kAltControlKeys = {{
    {'\x7f', 14},  // Alt+Backspace, as most terminals send it
    {'\b', 14},    // Alt+Backspace, from the rest
    {'\r', 28},    // Alt+Enter
}};

// An Escape with a byte straight after it is Alt and a key. A PC keyboard
// reports most such chords as nothing; passing them on as the Escape key and
// the byte would end the editor's form and answer its save question with it.
void EmitAltChord(char c, std::string& out) {
  int letter = AltScanCode(c);
  if (letter >= 0) {
    EmitScan(out, static_cast<unsigned char>(letter));
    return;
  }
  for (const AltControlKey& key : kAltControlKeys) {
    if (key.byte == c) EmitScan(out, key.scanCode);
  }
  if (c == ' ') out.push_back(' ');
}

bool IsCsiFinal(char c) {
  return c >= 0x40 && c <= 0x7E;
}
bool IsCsiMiddle(char c) {
  return c >= 0x20 && c <= 0x3F;
}  // parameters and intermediates

void EmitKnownOrDrop(std::string_view afterEsc, std::string& out) {
  for (const KeySequence& key : kKeySequences) {
    if (key.afterEsc == afterEsc) EmitScan(out, key.scanCode);
  }
}

// Length of the UTF-8 character that `lead` starts, or 0 when it cannot start
// one (a continuation byte, an overlong or out-of-range lead).
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

char32_t Utf8CodePoint(std::string_view bytes) {
  constexpr std::array<unsigned char, 5> kLeadBits = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t codePoint = static_cast<unsigned char>(bytes[0]) & kLeadBits[bytes.size()];
  for (char c : bytes.substr(1))
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(c) & 0x3F);
  return codePoint;
}

// Only bytes from 128 up can stand for a character of more than one UTF-8
// byte; anything lower came from an overlong form and is dropped with it.
void EmitCp437Of(std::string_view utf8, std::string& out) {
  int cp437 = Cp437FromUnicode(Utf8CodePoint(utf8));
  if (cp437 >= 128) out.push_back(static_cast<char>(cp437));
}

// Whether `c` may follow the bytes of a character begun: a continuation byte,
// and for the second byte the narrower ranges that keep out overlong forms,
// surrogates and code points past U+10FFFF.
bool ContinuesUtf8(std::string_view begun, unsigned char c) {
  if (!IsContinuation(c)) return false;
  if (begun.size() > 1) return true;
  switch (static_cast<unsigned char>(begun[0])) {
    case 0xE0: return c >= 0xA0;
    case 0xED: return c <= 0x9F;
    case 0xF0: return c >= 0x90;
    case 0xF4: return c <= 0x8F;
    default: return true;
  }
}

// Bytes that made no UTF-8 character: CP437 as typed where the line carries
// either character set, else dropped.
void EmitUnusedBytes(const PcKeyDecoder& decoder, std::string_view bytes, std::string& out) {
  if (decoder.cp437WhenNotUtf8 && !decoder.altCharacter) out += bytes;
}

// Takes `c` into the UTF-8 character being gathered. False when `c` is no part
// of one and is to be decoded on its own; a character it cuts off is dropped
// (or given as its CP437 bytes), and a high byte after it may begin the next.
bool GatherUtf8(PcKeyDecoder& decoder, unsigned char c, std::string& out) {
  std::string& utf8 = decoder.utf8;
  if (utf8.empty()) {
    if (c < 0x80) return false;
    if (Utf8Length(c) > 0) {
      utf8.push_back(static_cast<char>(c));
    } else {
      EmitUnusedBytes(decoder, std::string_view(reinterpret_cast<const char*>(&c), 1), out);
      decoder.altCharacter = false;
    }
    return true;
  }
  if (!ContinuesUtf8(utf8, c)) {
    EmitUnusedBytes(decoder, utf8, out);
    utf8.clear();
    decoder.altCharacter = false;
    return GatherUtf8(decoder, c, out);
  }
  utf8.push_back(static_cast<char>(c));
  if (utf8.size() < Utf8Length(static_cast<unsigned char>(utf8[0]))) return true;
  if (!decoder.altCharacter) EmitCp437Of(utf8, out);
  utf8.clear();
  decoder.altCharacter = false;
  return true;
}

void DecodeByte(PcKeyDecoder& decoder, char c, std::string& out);

void StartAnew(PcKeyDecoder& decoder, char c, std::string& out) {
  decoder.partial.clear();
  DecodeByte(decoder, c, out);
}

// The byte after a lone ESC: another Escape, a key's sequence, or Alt and a
// key. Alt with a character of a UTF-8 terminal gives nothing, like the PC.
void AfterEsc(PcKeyDecoder& decoder, char c, std::string& out) {
  if (c == '[' || c == 'O') {
    decoder.partial.push_back(c);
    return;
  }
  if (decoder.escapeThenByte == EscapeThenByte::kDropEscape) {
    StartAnew(decoder, c, out);
    return;
  }
  if (c == kEsc) {
    out.push_back(kEsc);
    return;  // the second one waits in `partial` in its turn
  }
  decoder.partial.clear();
  if (decoder.unicodeToCp437 && static_cast<unsigned char>(c) >= 0x80) {
    decoder.altCharacter = true;
    GatherUtf8(decoder, static_cast<unsigned char>(c), out);
    return;
  }
  EmitAltChord(c, out);
}

void InSs3(PcKeyDecoder& decoder, char c, std::string& out) {
  if (!IsCsiFinal(c)) {
    StartAnew(decoder, c, out);
    return;
  }
  decoder.partial.push_back(c);
  EmitKnownOrDrop(std::string_view(decoder.partial).substr(1), out);
  decoder.partial.clear();
}

// The Linux console's F1 to F5 put a second "[" before their letter.
bool IsConsoleFunctionKeyStart(const std::string& partial, char c) {
  return partial == "\x1b[" && c == '[';
}

void InCsi(PcKeyDecoder& decoder, char c, std::string& out) {
  if (IsCsiMiddle(c) || IsConsoleFunctionKeyStart(decoder.partial, c)) {
    if (decoder.partial.size() < kMaxSequence) decoder.partial.push_back(c);
    return;
  }
  if (!IsCsiFinal(c)) {  // a control byte cuts the sequence off and counts on its own
    StartAnew(decoder, c, out);
    return;
  }
  decoder.partial.push_back(c);
  EmitKnownOrDrop(std::string_view(decoder.partial).substr(1), out);
  decoder.partial.clear();
}

void DecodeByte(PcKeyDecoder& decoder, char c, std::string& out) {
  const std::string& partial = decoder.partial;
  // Only outside an escape sequence: inside one, a high byte cuts the sequence
  // off first and comes back here through StartAnew.
  if (decoder.unicodeToCp437 && partial.empty() &&
      GatherUtf8(decoder, static_cast<unsigned char>(c), out)) {
    return;
  }
  if (partial.empty()) {
    if (c == kEsc) {
      decoder.partial.push_back(c);
    } else {
      out.push_back(c == 127 ? '\b' : c);
    }
  } else if (partial.size() == 1) {
    AfterEsc(decoder, c, out);
  } else if (partial[1] == 'O') {
    InSs3(decoder, c, out);
  } else {
    InCsi(decoder, c, out);
  }
}

}  // namespace

void PcKeyDecode(PcKeyDecoder& decoder, std::string_view in, std::string& out) {
  for (char c : in) DecodeByte(decoder, c, out);
}

bool PcKeyPending(const PcKeyDecoder& decoder) {
  return !decoder.partial.empty() || !decoder.utf8.empty();
}

void PcKeyFlush(PcKeyDecoder& decoder, std::string& out) {
  const std::string& partial = decoder.partial;
  if (partial.size() == 1) {
    out.push_back(kEsc);
  } else if (partial.size() == 2 && decoder.escapeThenByte == EscapeThenByte::kDropEscape) {
    out.push_back(partial[1]);
  } else if (partial.size() == 2) {
    EmitAltChord(partial[1], out);  // Alt+[ or Alt+O, with nothing after it
  }
  EmitUnusedBytes(decoder, decoder.utf8, out);
  decoder.partial.clear();
  decoder.utf8.clear();
  decoder.altCharacter = false;
}
