// "LINEHIST.TXT": every liner ever saved, one line each, appended by the door
// at each save and read by vltwall. Lines have the log's shape (log_text.h):
//   2026-12-23T23:45:12Z node="1" caller="JaneDoe" signed="anonymous"
//     author="!! Lamer !!" text="hi «all»"            (one line in the file)
// caller is the real handle whatever the signature; signed is handle, name or
// anonymous; text keeps the colour codes as the glyphs « and ».
// A liner that came from another board over the wall network has no caller
// and two fields more, origin="99:1/102" msgid="99:1/102 1a2b3c4d" (its time
// is when it was saved there); a liner taken off the wall is a line with
// event="removed" (by the sysop) or event="withdrawn" (by its board), the
// slot's author and text, and the MSGID when it is known.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kHistoryFileName = "LINEHIST.TXT";

struct HistoryEntry {
  std::string time;  // the fields as the file holds them: UTF-8, escaped
  std::string node;
  std::string caller;
  std::string signedAs;
  std::string author;
  std::string text;
  std::string origin;  // the board it came from; empty: saved here
  std::string msgid;
  std::string event;   // empty: a liner saved; "removed", "withdrawn": taken off
};

// The line for one save, "\n" included; the names and text are CP437.
std::string HistoryLine(std::time_t moment, std::string_view node, std::string_view callerHandle,
                        std::string_view signedAs, std::string_view author, std::string_view text);

// The line for a liner from another board; `author` as this wall shows it.
std::string ImportedHistoryLine(std::time_t moment, std::string_view node,
                                std::string_view signedAs, std::string_view author,
                                std::string_view text, std::string_view origin,
                                std::string_view msgid);

// The line for a liner taken off the wall (`event` "removed" or "withdrawn"),
// with the author and text its slot held and its MSGID when known.
std::string TakenOffHistoryLine(std::time_t moment, std::string_view event,
                                std::string_view author, std::string_view text,
                                std::string_view msgid);

// One line of the file read back; nothing when it is not a history line.
std::optional<HistoryEntry> ParseHistoryLine(std::string_view line);

struct HistoryRead {
  std::vector<HistoryEntry> entries;  // in the file's order
  std::size_t unreadable = 0;         // lines that are no history lines (empty ones aside)
};

// The whole file's text, line by line; a last line without its line end (a
// write cut short) counts like any other.
HistoryRead ReadHistoryText(std::string_view text);
