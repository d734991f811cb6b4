// vltwall: the sysop's tool for the one-liner wall, run from a shell or cron.
#include "system/program_exit.h"
#include "vltwall/wall_tool.h"

int main(int argc, char** argv) {
  EndProgram(RunWallTool(argc, argv));
}
