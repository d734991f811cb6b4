// Building and reading the history's lines. Reading takes any line of the
// right shape, so a file a sysop edited by hand, or one cut short by a full
// disk, still shows every line that is whole.
#include "history/liner_history.h"

#include <algorithm>

#include "portable/log_text.h"

std::string HistoryLine(std::time_t moment, std::string_view node, std::string_view callerHandle,
                        std::string_view signedAs, std::string_view author, std::string_view text) {
  std::string line = UtcTimeText(moment);
  line += LogField("node", LogTextFromCp437(node));
  line += LogField("caller", LogTextFromCp437(callerHandle));
  line += LogField("signed", LogTextFromCp437(signedAs));
  line += LogField("author", LogTextFromCp437(author));
  line += LogField("text", LogTextFromCp437(text));
  line += '\n';
  return line;
}

std::string ImportedHistoryLine(std::time_t moment, std::string_view node,
                                std::string_view signedAs, std::string_view author,
                                std::string_view text, std::string_view origin,
                                std::string_view msgid) {
  std::string line = HistoryLine(moment, node, "", signedAs, author, text);
  line.pop_back();
  line += LogField("origin", LogTextFromCp437(origin));
  line += LogField("msgid", LogTextFromCp437(msgid));
  return line + "\n";
}

std::string TakenOffHistoryLine(std::time_t moment, std::string_view event,
                                std::string_view author, std::string_view text,
                                std::string_view msgid) {
  std::string line = UtcTimeText(moment);
  line += LogField("event", LogTextFromCp437(event));
  line += LogField("author", LogTextFromCp437(author));
  line += LogField("text", LogTextFromCp437(text));
  if (!msgid.empty()) line += LogField("msgid", LogTextFromCp437(msgid));
  return line + "\n";
}

std::optional<HistoryEntry> ParseHistoryLine(std::string_view line) {
  std::optional<LogLineFields> split = SplitLogLine(line);
  if (!split || FieldValue(*split, "text").empty()) return std::nullopt;
  return HistoryEntry{split->time,
                      std::string(FieldValue(*split, "node")),
                      std::string(FieldValue(*split, "caller")),
                      std::string(FieldValue(*split, "signed")),
                      std::string(FieldValue(*split, "author")),
                      std::string(FieldValue(*split, "text")),
                      std::string(FieldValue(*split, "origin")),
                      std::string(FieldValue(*split, "msgid")),
                      std::string(FieldValue(*split, "event"))};
}

HistoryRead ReadHistoryText(std::string_view text) {
  HistoryRead read;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::optional<HistoryEntry> entry = ParseHistoryLine(text.substr(start, end - start));
    if (entry) read.entries.push_back(std::move(*entry));
    else if (end > start) ++read.unreadable;
    start = end + 1;
  }
  return read;
}
