// The text vltnet status prints. Pure.
#pragma once

#include <string>

#include "ftn/net_config.h"
#include "vltnet/net_export.h"
#include "vltnet/net_state.h"

std::string NetStatusText(const NetConfig& net, const NetState& state, const ExportPlan& waiting);
