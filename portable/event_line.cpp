// Log lines built as text: the time, the writer's name, the event and its
// fields, and the sysop's messages stripped to the words they say.
#include "portable/event_line.h"

#include "portable/log_text.h"

namespace {

std::string WithoutScreenSequences(std::string_view text) {
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && (text[i] < 0x40 || text[i] > 0x7E)) ++i;
      continue;
    }
    kept += text[i];
  }
  return kept;
}

}  // namespace

std::string EventLine(std::string_view time, std::string_view event, std::string_view fields) {
  std::string line(time);
  line += ' ';
  line += event;
  line += fields;
  line += '\n';
  return line;
}

std::string WithEventSource(std::string_view line, std::string_view source) {
  std::size_t space = line.find(' ');
  std::string sourced(line.substr(0, space + 1));
  sourced += source;
  sourced += line.substr(space);
  return sourced;
}

std::string SysopMessageLogText(std::string_view cp437Text) {
  std::string kept = WithoutScreenSequences(cp437Text);
  std::string_view text = kept;
  if (text.starts_with("\xFE ")) text.remove_prefix(2);
  while (!text.empty() && (text.back() == '\x07' || text.back() == ' ')) text.remove_suffix(1);
  return LogTextFromCp437(text);
}
