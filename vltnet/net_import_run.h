// vltnet import: the echo's JAM base read, the plan applied to the wall under
// its lock, the history, the MSGID set and the state written after it.
#pragma once

#include "vltnet/net_run.h"

int Import(NetRun& run);
