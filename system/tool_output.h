// Plain reports for the sysop on standard output (vltsetup --init and
// --print, veltrin --check): CP437 text, written as UTF-8 where the sysop's
// messages are (MessagesShowUnicode), each call one write.
#pragma once

#include <string_view>

void WriteToolText(std::string_view cp437Text);

// The text and a line end ("\n").
void WriteToolLine(std::string_view cp437Text);
