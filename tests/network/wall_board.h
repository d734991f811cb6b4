// A board of the test network as a whole: the door's folder (its wall, drop
// files and history), its VLTNET.INI with the README's mailer lines, and its
// mailer and tosser (mail_board.h). The caller saves through the built door;
// vltnet and vltwall run as the sysop's cron and shell would run them.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "tests/network/mail_board.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

struct WallBoard {
  TestBoard door;
  MailBoard mail;
  std::string tag;  // shown after this board's authors on the other walls
};

// `moderators` may be empty: VLTNET.INI then has no moderators line.
WallBoard MakeWallBoard(const MailSetting& setting, const std::string& tag,
                        const std::string& moderators);

// A caller (JaneDoe) adds `text` through the built door and signs with the
// handle; the door's exit code.
int SaveThroughDoor(const WallBoard& board, const std::string& text);
// A liner of this board's history saved at `moment` on `node`, as the door
// writes it, for liners whose exact second a test decides.
void AppendSavedLiner(const WallBoard& board, std::time_t moment, const std::string& node,
                      const std::string& text);

ProgramRun RunVltnet(const WallBoard& board, const std::string& verb);
ProgramRun RunVltwall(const WallBoard& board, std::vector<std::string> args);

struct ShownLiner {
  std::string text;
  std::string author;
};
// Slots 1 to the shown count of the board's LINEDATA.DAT, empty ones left out.
std::vector<ShownLiner> ShownLiners(const WallBoard& board);
// The slot number (1-based) showing `text`, 0 when none does.
std::size_t SlotShowing(const WallBoard& board, const std::string& text);
bool Shows(const WallBoard& board, const std::string& text, const std::string& author);

// Everything a failing check should show: both logs of the mailer and the
// tosser, and the door's log.
std::string Traces(const WallBoard& board);
