// The host recipes a sysop pastes: every file parses as its host reads it,
// every script starts with #!/bin/sh and may be run, and the README and the
// door's manual page hold each file's text exactly (the manual page as roff
// writes it), so neither can drift from what the tests start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

const std::string kSource = VELTRIN_SOURCE_DIR;
const std::string kRecipes = kSource + "/recipes/";

const char* const kRecipeFiles[] = {
    "enigma-door.hjson", "enigma-menu-item.hjson", "synchronet-xtrn.ini", "wwiv-chain.json",
    "magicka-doors.ini", "magicka.sh",             "magicka-menu.mnu",    "maximus-menu.toml",
    "mystic-menu.txt",   "mystic.sh",              "talisman-menu.toml",  "talisman.sh",
    "elebbs-menu.txt",   "elebbs.bat",             "stdio-host.sh",
};

const char* const kScripts[] = {"magicka.sh", "mystic.sh", "talisman.sh", "stdio-host.sh"};

// The text as a manual page's example block must spell it to show it as it
// is: backslashes as \e, hyphens as \- (a plain one may be shown as a
// typographic hyphen that a shell does not take), a leading dot guarded.
std::string AsRoff(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    if (c == '\r') continue;
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

}  // namespace

TEST(Recipes, EachParsesInItsHostsOwnFormat) {
  ProgramRun run = RunProgramToEnd(NODE_PATH, {PARSE_SCRIPT, kRecipes}, kSource, 30000);
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  for (const char* name : {"enigma-door.hjson", "synchronet-xtrn.ini", "wwiv-chain.json",
                           "magicka-doors.ini", "maximus-menu.toml", "talisman-menu.toml"}) {
    EXPECT_NE(run.out.find(std::string("ok ") + name + "\n"), std::string::npos) << run.out;
  }
}

TEST(Recipes, ScriptsStartWithShAndMayBeRun) {
  for (const char* name : kScripts) {
    std::string text = ReadFileBytes(kRecipes + name);
    EXPECT_TRUE(text.starts_with("#!/bin/sh\n")) << name;
    struct stat facts {};
    ASSERT_EQ(stat((kRecipes + name).c_str(), &facts), 0) << name;
    EXPECT_EQ(facts.st_mode & 0111, 0111u) << name << " lacks its run bits";
  }
}

TEST(Recipes, ReadmeAndManualPageHoldEachFileExactly) {
  const std::string readme = ReadFileBytes(kSource + "/README.md");
  const std::string manual = ReadFileBytes(kSource + "/man/veltrin.1");
  for (const char* name : kRecipeFiles) {
    std::string text = ReadFileBytes(kRecipes + name);
    ASSERT_FALSE(text.empty()) << name;
    std::string unix = text;
    std::erase(unix, '\r');
    EXPECT_NE(readme.find("`recipes/" + std::string(name) + "`:\n\n```"), std::string::npos)
        << name << " is not named in the README";
    EXPECT_NE(readme.find("\n" + unix + "```\n"), std::string::npos)
        << name << " differs from its text in the README";
    EXPECT_NE(manual.find(".EX\n" + AsRoff(text) + ".EE\n"), std::string::npos)
        << name << " differs from its text in man/veltrin.1";
  }
}

// The check above is only as good as its escaping: a hyphen, a backslash
// and a leading dot each come out as roff needs them.
TEST(Recipes, ManualPageSpellingKeepsWhatAShellTakes) {
  EXPECT_EQ(AsRoff("veltrin --charset auto\r\n"), "veltrin \\-\\-charset auto\n");
  EXPECT_EQ(AsRoff("cd /d C:\\bbs\n.hidden\n"), "cd /d C:\\ebbs\n\\&.hidden\n");
}
