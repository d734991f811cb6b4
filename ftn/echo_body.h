// The text of an echomail message: the AREA line, kludge lines (starting with
// byte 1), the text, the tear line and the origin line, each ending in CR.
// Built for the packets we write and split again for the messages we read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct EchoBody {
  std::string area;                  // the echo's tag; empty: no AREA line
  std::vector<std::string> kludges;  // without their byte 1: "MSGID: 99:1/101 1a2b3c4d"
  std::vector<std::string> lines;    // the message's own text lines
  std::string tearLine;              // "--- " and this; empty: "---" alone
  std::string originLine;            // " * Origin: " and this; empty: none
  std::vector<std::string> seenBy;   // what follows "SEEN-BY: " (tossers add these)
};

std::string BuildEchoBody(const EchoBody& body);

// Lines end at CR; LF is dropped, as tossers do. The first line is the AREA
// line when it starts so; the last " * Origin: " line is the origin and a
// "---" line right before it the tear line.
EchoBody SplitEchoBody(std::string_view text);

// A text line made safe to carry: control bytes (0 to 31, 127) dropped, and a
// line that a tosser would take for one of its own ("AREA:", "SEEN-BY:",
// "---", " * Origin:", in any letter case) led by the colour codes » and «,
// which step the colour forth and back again: the wall shows it unchanged.
std::string HarmlessLine(std::string_view cp437);

// The line as it was before HarmlessLine (the added pair taken off again).
std::string UndoHarmlessLine(std::string_view line);
