// Reports on standard output, converted from CP437 as the sysop's messages are.
#include "system/tool_output.h"

#include <string>

#include "portable/cp437.h"
#include "system/terminal_traits.h"
#include "system/write_all.h"

void WriteToolText(std::string_view cp437Text) {
  constexpr int kStandardOutput = 1;
  std::string text =
      MessagesShowUnicode(kStandardOutput) ? Cp437ToUtf8(cp437Text) : std::string(cp437Text);
  WriteStandardOutput(text);
}

void WriteToolLine(std::string_view cp437Text) {
  WriteToolText(std::string(cp437Text) + "\n");
}
