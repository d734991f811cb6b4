// vltnet's commands, run from main: the setup they share (data folder,
// VLTNET.INI, the log, the run lock and the state) and export and status.
#pragma once

int RunNetTool(int argc, char** argv);
