// The example configurations filled in for a test board, and its spool laid
// out: every folder the examples name exists before binkd or crashmail runs.
#include "tests/network/mail_board.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "tests/support/board_files.h"

#ifndef VELTRIN_SOURCE_DIR
#error "VELTRIN_SOURCE_DIR names the source tree"
#endif

std::vector<std::pair<std::string, std::string>> ExampleReplacements(const MailSetting& setting) {
  return {
      {"/var/spool/ftn", setting.root + "/spool"},
      {"/var/log/ftn", setting.root + "/log"},
      {"/run/ftn", setting.root + "/run"},
      {"99:1/101", setting.address},
      {"99:1/100", setting.link},
      {"*:24554", "127.0.0.1:" + std::to_string(setting.port)},
      {"hub.example.org:24554", "127.0.0.1:" + std::to_string(setting.linkPort)},
  };
}

std::string FillExample(std::string_view example,
                        const std::vector<std::pair<std::string, std::string>>& replacements) {
  std::string filled;
  std::size_t at = 0;
  while (at < example.size()) {
    bool replaced = false;
    for (const auto& [from, to] : replacements) {
      if (example.substr(at, from.size()) == from) {
        filled += to;
        at += from.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) filled += example[at++];
  }
  return filled;
}

std::string ReadExample(std::string_view name) {
  return ReadFileBytes(std::string(VELTRIN_SOURCE_DIR) + "/mailer/" + std::string(name));
}

std::string ReadReadme() { return ReadFileBytes(std::string(VELTRIN_SOURCE_DIR) + "/README.md"); }

namespace {

// The first block of `language` from the README's "Mailer and tosser" on
// (the VLTNET.INI example follows it, in "vltnet").
std::string ReadmeMailerBlock(std::string_view language) {
  std::string readme = ReadReadme();
  std::size_t section = readme.find("### Mailer and tosser");
  if (section == std::string::npos) return "";
  std::string fence = "```" + std::string(language) + "\n";
  std::size_t start = readme.find(fence, section);
  if (start == std::string::npos) return "";
  start += fence.size();
  return readme.substr(start, readme.find("```", start) - start);
}

std::vector<std::string> Lines(const std::string& block) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < block.size();) {
    std::size_t next = block.find('\n', at);
    lines.push_back(block.substr(at, next - at));
    at = next == std::string::npos ? block.size() : next + 1;
  }
  return lines;
}

// The board's own files in place of the system-wide ones the README names.
std::vector<std::pair<std::string, std::string>> BoardReplacements(const MailBoard& board) {
  auto replacements = ExampleReplacements(board.setting);
  replacements.insert(replacements.begin(), {{"/etc/ftn/crashmail.prefs", board.crashmailPrefs},
                                             {"/etc/binkd/binkd.conf", board.binkdConf}});
  return replacements;
}

}  // namespace

std::string ReadmeMailerSetting(std::string_view key) {
  std::string prefix = std::string(key) + " = ";
  for (const std::string& line : Lines(ReadmeMailerBlock("ini"))) {
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  }
  return "";
}

std::vector<std::string> ReadmeMailerCommand(std::string_view program) {
  for (const std::string& line : Lines(ReadmeMailerBlock("sh"))) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> command;
    for (std::string word; words >> word;) command.push_back(word);
    if (!command.empty() && command[0] == program) return command;
  }
  return {};
}

std::vector<std::string> MailBoard::readmeCommand(std::string_view program) const {
  std::vector<std::string> command = ReadmeMailerCommand(program);
  auto replacements = BoardReplacements(*this);
  for (std::string& word : command) word = FillExample(word, replacements);
  return command;
}

std::string MailBoard::readmeSetting(std::string_view key) const {
  return FillExample(ReadmeMailerSetting(key), BoardReplacements(*this));
}

MailBoard MakeMailBoard(const MailSetting& setting) {
  MailBoard board;
  board.setting = setting;
  board.spool = setting.root + "/spool";
  for (const char* folder : {"inb", "insecure", "local", "outb", "tmp", "msg"}) {
    std::filesystem::create_directories(board.spool + "/" + folder);
  }
  std::filesystem::create_directories(setting.root + "/log");
  std::filesystem::create_directories(setting.root + "/run");
  auto replacements = ExampleReplacements(setting);
  board.binkdConf = setting.root + "/binkd.conf";
  board.crashmailPrefs = setting.root + "/crashmail.prefs";
  std::string binkd = FillExample(ReadExample("binkd.conf"), replacements);
  // The test's mailers call and listen on loopback only: an example text
  // left in would have binkd resolve the hub's name or listen everywhere.
  for (const char* outside : {"example.org", "*:"}) {
    if (binkd.find(outside) != std::string::npos) {
      throw std::runtime_error(std::string("the filled binkd.conf still names ") + outside);
    }
  }
  WriteFileBytes(board.binkdConf, binkd);
  std::string prefs = FillExample(ReadExample("crashmail.prefs"), replacements);
  // crashmail cuts its paths at 99 characters without a word.
  for (std::size_t open = prefs.find("\"/"); open != std::string::npos;
       open = prefs.find("\"/", open + 1)) {
    std::size_t close = prefs.find('"', open + 1);
    if (close - open - 1 > 99) {
      throw std::runtime_error("a path too long for crashmail: " +
                               prefs.substr(open + 1, close - open - 1) + " (shorten TMPDIR)");
    }
    open = close;
  }
  WriteFileBytes(board.crashmailPrefs, prefs);
  return board;
}

int FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(fd);
    throw std::runtime_error("no free loopback port");
  }
  close(fd);
  return ntohs(addr.sin_port);
}
