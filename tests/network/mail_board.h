// One board's mailer and tosser for the end-to-end tests: the tree's example
// binkd and crashmail configurations (mailer/) with the board's own address,
// its link, loopback ports and a temporary spool, and the folders they use.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the examples name, and what a test board puts in its place.
struct MailSetting {
  std::string address;      // this board, in place of 99:1/101
  std::string link;         // its one link, in place of the hub 99:1/100
  int port = 0;             // this board's binkd listens on 127.0.0.1:port
  int linkPort = 0;         // the link's binkd
  std::string root;         // spool, log and run folders below it
};

// Every text of an example that a board replaces, with its replacement. The
// pairs are applied at once, each place of the text by the first that fits,
// so an address swapped with another is never swapped back.
std::vector<std::pair<std::string, std::string>> ExampleReplacements(const MailSetting& setting);
std::string FillExample(std::string_view example,
                        const std::vector<std::pair<std::string, std::string>>& replacements);

struct MailBoard {
  MailSetting setting;
  std::string binkdConf;     // the filled configurations' paths
  std::string crashmailPrefs;
  std::string spool;         // what /var/spool/ftn names in the examples
  std::string inbound() const { return spool + "/inb"; }
  std::string localInbound() const { return spool + "/local"; }
  std::string outbound() const { return spool + "/outb"; }
  std::string jamBase() const { return spool + "/msg/vltwall"; }
  // The README's VLTNET.INI value of `key`, and its command line for
  // `program`, with this board's files, address and link.
  std::string readmeSetting(std::string_view key) const;
  std::vector<std::string> readmeCommand(std::string_view program) const;
};

// The example file `name` of mailer/ as the tree holds it.
std::string ReadExample(std::string_view name);

// The tree's README, and what joining a wall network takes from it: the
// value of `key` in its VLTNET.INI example (empty when there is none) and
// the words of the mailer and tosser's command line for `program` (none when
// there is none).
std::string ReadReadme();
std::string ReadmeMailerSetting(std::string_view key);
std::vector<std::string> ReadmeMailerCommand(std::string_view program);

// Makes the board's folders and writes its binkd and crashmail configuration.
MailBoard MakeMailBoard(const MailSetting& setting);

// A loopback port nothing listened on a moment ago.
int FreeLoopbackPort();
