// vltwall's messages go to standard error whole, one write each.
#include "vltwall/tool_messages.h"

#include "system/write_all.h"
#include "store/data_folder.h"

void ToolSay(std::string_view text) {
  WriteAll(WriteTarget{2, false, false}, text);
}

int ToolFail(int code, const std::string& text) {
  ToolSay("vltwall: " + text + "\n");
  return code;
}

std::string DataFile(const ShortString& dataPath, std::string_view name) {
  std::string path;
  if (ResolveDataFile(dataPath, name, &path) != 0) path = DataFilePath(dataPath, name);
  return path;
}
