// The text vltnet status prints. Pure.
#pragma once

#include <string>

#include "ftn/net_config.h"
#include "vltnet/net_export.h"
#include "vltnet/net_state.h"

// `packetWaits`: the last packet written is still in the inbound (no toss has
// taken it yet).
std::string NetStatusText(const NetConfig& net, const NetState& state, const ExportPlan& waiting,
                          bool packetWaits);
