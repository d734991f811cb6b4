// The README's and the manual page's recipes for joining a wall network, read
// as vltnet reads them: the VLTNET.INI shown is a file it takes, and the cron
// line's commands are command lines it understands.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "ftn/net_config.h"
#include "vltnet/net_options.h"

namespace {

std::string Source(const std::string& name) {
  std::ifstream in(std::string(VELTRIN_SOURCE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Section(const std::string& text, const std::string& heading) {
  std::size_t start = text.find(heading);
  EXPECT_NE(start, std::string::npos) << heading;
  std::size_t end = text.find("\n## ", start + heading.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every "vltnet ..." command in the line, as its words.
std::vector<std::vector<std::string>> VltnetCommands(const std::string& line) {
  std::vector<std::vector<std::string>> commands;
  std::istringstream words(line);
  std::string word;
  std::vector<std::string>* current = nullptr;
  while (words >> word) {
    if (word == "vltnet") {
      commands.emplace_back();
      current = &commands.back();
    } else if (word == ";" || word == "&&" || word == "}" || word.ends_with(";")) {
      if (current != nullptr && word.ends_with(";") && word != ";") current->push_back(word.substr(0, word.size() - 1));
      current = nullptr;
    } else if (current != nullptr) {
      current->push_back(word);
    }
  }
  return commands;
}

}  // namespace

TEST(ReadmeRecipe, TheSettingsShownAreAFileVltnetTakes) {
  std::string section = Section(Source("README.md"), "## Joining a wall network");
  std::size_t start = section.find("```ini\n; VLTNET.INI");
  ASSERT_NE(start, std::string::npos);
  start += 7;
  std::string ini = section.substr(start, section.find("```", start) - start);
  NetConfigRead read = ParseNetConfig(ini);
  ASSERT_TRUE(read.config) << read.problem;
  EXPECT_FALSE(read.config->inbound.empty());
  EXPECT_FALSE(read.config->jam.empty());
  EXPECT_FALSE(read.config->toss.empty());
}

TEST(ReadmeRecipe, TheCronLinesRunCommandsVltnetUnderstands) {
  for (const std::string& text : {Section(Source("README.md"), "## Joining a wall network"),
                                  Source("man/vltnet.1")}) {
    std::size_t at = text.find("*/5 * * * *");
    ASSERT_NE(at, std::string::npos);
    std::string line = text.substr(at, text.find('\n', at) - at);
    std::vector<std::vector<std::string>> commands = VltnetCommands(line);
    ASSERT_EQ(commands.size(), 2u) << line;
    EXPECT_EQ(ParseNetCommandLine(commands[0]).options.command, NetCommand::Export);
    EXPECT_EQ(ParseNetCommandLine(commands[1]).options.command, NetCommand::Import);
    for (const auto& words : commands) EXPECT_EQ(ParseNetCommandLine(words).problem, "") << line;
  }
}
