// Debian's binkd and crashmail run for a test board: the mailer listening in
// the background (killed by its guard on every way out of a test, and by the
// kernel if the test itself dies), a one-shot poll of the link, a toss.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/network/mail_board.h"
#include "tests/support/door_process.h"

inline constexpr const char* kBinkd = "/usr/sbin/binkd";
inline constexpr const char* kCrashmail = "/usr/bin/crashmail";

// Empty when both are installed, else what to tell the person running tests.
std::string MissingMailPrograms();

// binkd -s for `board`, up and listening on its port when this returns; the
// destructor ends it.
struct ListeningMailer {
  pid_t pid = -1;
  ListeningMailer() = default;
  ListeningMailer(const ListeningMailer&) = delete;
  ListeningMailer& operator=(const ListeningMailer&) = delete;
  ~ListeningMailer();
};
// Throws when binkd does not listen within a few seconds.
void StartMailer(ListeningMailer& mailer, const MailBoard& board);
void StopMailer(ListeningMailer& mailer);

// The README's binkd -p -P: one call to the board's link, then binkd quits.
ProgramRun PollLink(const MailBoard& board);
// The README's crashmail TOSS: the inbound binkd filled, into the JAM base.
ProgramRun TossInbound(const MailBoard& board);
