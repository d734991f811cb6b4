// The example configurations in mailer/: the README shows each one whole,
// binkd and crashmail themselves accept them once filled in for a board (and
// refuse a broken line, so the check can fail), and the husky example names
// the same board, hub, folders and JAM base as the crashmail one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/network/mail_board.h"
#include "tests/network/mailer_runs.h"
#include "tests/support/board_files.h"

namespace {

constexpr int kTimeoutMs = 15000;

TEST(MailerExamples, TheReadmeShowsEachExampleWhole) {
  std::string readme = ReadReadme();
  for (const char* name : {"binkd.conf", "crashmail.prefs", "hpt.conf"}) {
    std::string example = ReadExample(name);
    ASSERT_FALSE(example.empty()) << name;
    EXPECT_NE(readme.find("```\n" + example + "```\n"), std::string::npos)
        << "the README's block differs from mailer/" << name;
  }
  for (const char* key : {"inbound", "toss", "jam"}) {
    EXPECT_FALSE(ReadmeMailerSetting(key).empty()) << "no " << key << " line in the README";
  }
  for (const char* program : {"binkd", "crashmail"}) {
    EXPECT_FALSE(ReadmeMailerCommand(program).empty()) << "no " << program << " command line";
  }
}

TEST(MailerExamples, AddressesSwappedBetweenTwoBoardsStaySwapped) {
  // Board B's link is board A: a text replaced one pair after the other
  // would turn both addresses into one.
  MailSetting b{"99:1/102", "99:1/101", 2, 1, "/b"};
  EXPECT_EQ(FillExample("AKA 99:1/101\nEXPORT 99:1/100\n", ExampleReplacements(b)),
            "AKA 99:1/102\nEXPORT 99:1/101\n");
}

struct Broken {
  const char* file;
  std::string line;
};

TEST(MailerExamples, BinkdAndCrashmailAcceptTheFilledExamplesAndRefuseABrokenLine) {
  std::string missing = MissingMailPrograms();
  if (!missing.empty()) GTEST_SKIP() << missing;
  MailBoard board =
      MakeMailBoard({"99:1/101", "99:1/100", 24554, 24555, MakeTempFolder("mailer-form")});

  ProgramRun dump = RunProgramToEnd(kBinkd, {"-d", board.binkdConf}, board.setting.root, kTimeoutMs);
  EXPECT_EQ(dump.code, 0) << dump.out << dump.err;
  EXPECT_NE(dump.out.find("99:1/100@fidonet     127.0.0.1:24555 secret"), std::string::npos)
      << dump.out;
  EXPECT_NE(dump.out.find(board.outbound() + " 99"), std::string::npos) << dump.out;
  ProgramRun prefs = RunProgramToEnd(kCrashmail, {"SETTINGS", board.crashmailPrefs},
                                     board.setting.root, kTimeoutMs);
  EXPECT_EQ(prefs.code, 0) << prefs.out << prefs.err;

  const Broken broken[] = {{"binkd.conf", "nodee 99:1/100@fidonet -\n"},
                           {"crashmail.prefs", "EXPORTT 99:1/100\n"}};
  for (const Broken& b : broken) {
    std::string path = board.setting.root + "/" + b.file;
    WriteFileBytes(path, ReadFileBytes(path) + b.line);
    ProgramRun run = b.file == std::string("binkd.conf")
                         ? RunProgramToEnd(kBinkd, {"-d", path}, board.setting.root, kTimeoutMs)
                         : RunProgramToEnd(kCrashmail, {"SETTINGS", path}, board.setting.root,
                                           kTimeoutMs);
    EXPECT_NE(run.code, 0) << b.file << " took " << b.line;
  }
  std::filesystem::remove_all(board.setting.root);
}

// The example's lines as keyword and the rest, comments left out.
std::multimap<std::string, std::string> Lines(const std::string& text, char comment) {
  std::multimap<std::string, std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == comment) continue;
    std::size_t space = line.find(' ');
    lines.emplace(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
  }
  return lines;
}

std::string Only(const std::multimap<std::string, std::string>& lines, const std::string& key) {
  auto [first, last] = lines.equal_range(key);
  if (first == last || std::next(first) != last) return "<" + key + " not once>";
  return first->second;
}

// A path as crashmail's configuration writes it, in double quotes.
std::string Quoted(const std::string& path) {
  std::string quoted = "\"";
  quoted += path;
  quoted += "\"";
  return quoted;
}

TEST(MailerExamples, HuskyNamesTheSameBoardHubFoldersAndJamBaseAsCrashmail) {
  auto hpt = Lines(ReadExample("hpt.conf"), '#');
  auto crashmail = Lines(ReadExample("crashmail.prefs"), ';');
  // hpt stops at a keyword it does not know: only husky's own words here.
  const std::vector<std::string> known = {
      "Address",     "Sysop",         "Inbound",      "ProtInbound", "LocalInbound",
      "Outbound",    "TempInbound",   "TempOutbound", "LogFileDir",  "DupeHistoryDir",
      "Link",        "Aka",           "OurAka",       "Password",    "NetmailArea",
      "BadArea",     "DupeArea",      "EchoArea"};
  for (const auto& [keyword, rest] : hpt) {
    EXPECT_NE(std::find(known.begin(), known.end(), keyword), known.end()) << keyword;
  }
  EXPECT_EQ(Only(hpt, "Address"), Only(crashmail, "AKA"));
  EXPECT_EQ(Only(hpt, "OurAka"), Only(crashmail, "AKA"));
  EXPECT_EQ(Only(hpt, "ProtInbound"), "/var/spool/ftn/inb");
  EXPECT_EQ(Quoted(Only(hpt, "ProtInbound")), Only(crashmail, "INBOUND"));
  EXPECT_EQ(Quoted(Only(hpt, "Outbound")), Only(crashmail, "OUTBOUND"));
  EXPECT_EQ(Only(hpt, "LocalInbound"), ReadmeMailerSetting("inbound"));
  EXPECT_EQ(Only(hpt, "Aka") + " \"\" \"" + Only(hpt, "Password") + "\"", Only(crashmail, "NODE"));
  std::string jam = ReadmeMailerSetting("jam");
  EXPECT_EQ(Only(hpt, "EchoArea"), "VLTWALL " + jam + " -b Jam -a " + Only(crashmail, "AKA") +
                                       " -dupeCheck move " + Only(crashmail, "EXPORT"));
  EXPECT_NE(Only(crashmail, "EXPORT"), "");
  EXPECT_EQ(crashmail.count("AREA"), 2u);
  auto area = crashmail.equal_range("AREA");
  EXPECT_EQ(std::next(area.first)->second,
            "\"VLTWALL\" " + Only(crashmail, "AKA") + " JAM \"" + jam + "\"");
}

}  // namespace
