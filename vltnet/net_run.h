// What one vltnet run holds (the wall's folder, VLTNET.INI, its state, the
// moment it started) and the few things every command does with it: say a
// problem, keep it as the last error, save the state, hold the run lock.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "ftn/net_config.h"
#include "system/shared_files.h"
#include "store/wall_folder.h"
#include "vltnet/net_state.h"

struct NetRun {
  WallFolder folder;
  NetConfig net;
  NetState state;
  std::string statePath;
  std::time_t now = 0;
};

void NetSay(std::string_view text);

// "vltnet: TEXT" on standard error; returns `code`.
int NetFail(int code, const std::string& text);

// The problem becomes the last error and a log line.
void NoteError(NetRun& run, const std::string& problem);

// Writes VLTNET.STA; 0, or the failure told and its code.
int SaveState(NetRun& run);

// A command that failed: told, logged as "`what` failed", kept as the last
// error in the state; returns `code`.
int FailRun(NetRun& run, std::string_view what, int code, const std::string& problem);

struct RunLock {
  SharedLock lock;
};

int TakeRunLock(const NetRun& run, RunLock& lock);
void ReleaseRunLock(RunLock& lock);
