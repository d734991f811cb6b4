// The host table: each host's own code for the drop file's path where it has
// one, the shell's $1 where the host passes its node to a script.
#include "setup/host_recipes.h"

#include <string>

#include "system/new_files.h"

namespace {

struct HostLine {
  std::string_view host;
  // {folder} and {door} are filled in as they are, $folder and $door quoted
  // for the shell when they hold anything but letters, digits and / . _ -
  std::string_view pattern;
};

// "ENiGMA" is followed by CP437's one-half sign. Words in capitals are the
// host's own folders, which only the sysop knows.
constexpr HostLine kHostLines[] = {
    {"Synchronet",
     "start-up folder {folder}, command line {door} --charset auto %f "
     "(native, socket I/O, DOOR32.SYS)"},
    {"ENiGMA\xAB",
     "cwd: \"{folder}\", cmd: \"{door}\", args: [ \"--charset\", \"auto\", "
     "\"{dropFilePath}\" ], dropFileType: DOOR32, io: stdio, encoding: cp437"},
    {"WWIV", "chain: cd $folder && exec $door %E </dev/null >/dev/null 2>&1"},
    {"Mystic", "D3, a script run with %3: cd $folder && exec $door \"MYSTIC/temp$1/door32.sys\""},
    {"Maximus", "xtern_door32, arguments: cd $folder && exec $door %n"},
    {"Magicka",
     "Stdio = true, a script: cd $folder && exec $door --charset auto "
     "\"MAGICKA/node$1/door.sys\""},
    {"Talisman", "RUNDOOR, a script: cd $folder && exec $door \"TALISMAN/temp/$1/door32.sys\""},
    {"EleBBS", "a batch file run with *N: cd /d {folder} then {door} ELEBBS\\node%1\\door32.sys"},
    {"stdio host", "cd $folder && exec $door \"$1\" ($1: the host's DOOR32.SYS or DOOR.SYS)"},
};

std::string Filled(std::string_view pattern, std::string_view folder, std::string_view door) {
  struct Word {
    std::string_view name;
    std::string value;
  };
  const Word words[] = {{"{folder}", std::string(folder)},
                        {"{door}", std::string(door)},
                        {"$folder", CommandLineWord(folder)},
                        {"$door", CommandLineWord(door)}};
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const Word* found = nullptr;
    for (const Word& word : words) {
      if (pattern.substr(i).starts_with(word.name)) found = &word;
    }
    if (found == nullptr) {
      out += pattern[i++];
      continue;
    }
    out += found->value;
    i += found->name.size();
  }
  return out;
}

}  // namespace

std::string HostCommandLines(std::string_view doorFolder, std::string_view door) {
  std::string lines;
  for (const HostLine& row : kHostLines) {
    std::string name(row.host);
    name.resize(12, ' ');
    lines += "  " + name + Filled(row.pattern, doorFolder, door) + "\n";
  }
  return lines;
}
