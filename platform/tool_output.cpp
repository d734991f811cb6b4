// Reports on standard output, converted from CP437 as the sysop's messages are.
#include "platform/tool_output.h"

#include <string>

#include "platform/cp437.h"
#include "platform/terminal_traits.h"
#include "platform/write_all.h"

void WriteToolText(std::string_view cp437Text) {
  constexpr int kStandardOutput = 1;
  std::string text =
      MessagesShowUnicode(kStandardOutput) ? Cp437ToUtf8(cp437Text) : std::string(cp437Text);
  WriteStandardOutput(text);
}

void WriteToolLine(std::string_view cp437Text) {
  WriteToolText(std::string(cp437Text) + "\n");
}
