// The liners LINEHIST.TXT knows, as the wall network sees them: each with the
// slot it took on this wall (CP437), its UTC time and its MSGID, whether it
// was saved here or came from another board. Pure.
#pragma once

#include <string>
#include <vector>

#include "ftn/ftn_address.h"
#include "history/liner_history.h"
#include "store/wall_record.h"

struct PastLiner {
  LinerSlot slot;        // text and author as this wall shows them
  std::string time;      // "2026-12-23T23:45:12Z"
  std::string msgid;
  std::string node;      // CP437
  std::string signedAs;
  bool local = false;    // saved on this board
};

// A saved-liner entry of the history as a past liner (`self` makes the MSGID
// of a local one); nothing for removals and unreadable times.
std::optional<PastLiner> PastLinerOf(const HistoryEntry& entry, const FtnAddress& self);

std::vector<PastLiner> PastLiners(const std::vector<HistoryEntry>& entries, const FtnAddress& self);

// "TIME MSGID": the key that orders the liners of every board.
std::string LinerKey(const std::string& time, const std::string& msgid);
