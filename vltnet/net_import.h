// What an import does with the messages of the echo's JAM base: which liners
// come onto the wall and how they show there, which withdrawals are honoured,
// and every refusal with its reason. Pure: the base, the history and the
// state in; the wall change, the history lines and the log lines out.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "common/liner_config.h"
#include "ftn/jam_base.h"
#include "ftn/net_config.h"
#include "ftn/net_message.h"
#include "history/liner_history.h"
#include "store/wall_merge.h"
#include "store/wall_record.h"
#include "vltnet/net_state.h"

struct ImportLog {
  std::string event;   // "refused", "withdrawn", "note"
  std::string msgid;
  std::string reason;  // CP437
};

struct ImportPlan {
  WallMerge change;          // liners merged in and taken off
  std::string historyLines;  // for LINEHIST.TXT
  SeenIds seen;              // the MSGIDs taken, with this import's
  std::vector<ImportLog> logs;
  uint64_t liners = 0;       // liners taken
  uint64_t withdrawals = 0;  // withdrawals honoured
  uint32_t jamHighest = 0;   // the highest message number looked at
};

struct ImportInput {
  const JamRead* base = nullptr;
  const std::vector<HistoryEntry>* history = nullptr;
  const NetConfig* net = nullptr;
  const LinerConfig* layout = nullptr;
  SeenIds seen;
  uint32_t jamHighest = 0;  // messages up to this number were looked at before
  std::time_t now = 0;
};

ImportPlan PlanImport(const ImportInput& input);

// How a liner from another board shows here: its text led by the colour
// codes that turn this wall's first colour into the sending board's (when
// both are known and the slot has room), its visible characters cut to
// `maxLinerLength`; its author cut so that "@" and the tag always fit in
// `maxNameLength`.
LinerSlot ShownLiner(const NetLiner& liner, const LinerConfig& layout);
