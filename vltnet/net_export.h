// What an export sends: the liners saved on this board since the last export
// and the withdrawals of the ones the sysop took off since, from
// LINEHIST.TXT's text past the offset exported before. Pure.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "common/liner_config.h"
#include "ftn/net_config.h"
#include "ftn/net_message.h"

struct ExportPlan {
  std::vector<NetLiner> liners;
  std::vector<NetWithdrawal> withdrawals;
  std::vector<std::string> notes;  // for the log: liners hidden here only, removals not found
  uint64_t newOffset = 0;          // the end of the last whole line read
};

// A removed liner of another board is withdrawn from the network only when
// this board is one of the moderators; else it stays hidden here alone.
ExportPlan PlanExport(std::string_view history, uint64_t offset, const NetConfig& net,
                      const LinerConfig& layout);
