// vltnet: shares the wall with other boards over an FTN echo.
#include "vltnet/net_tool.h"

int main(int argc, char** argv) {
  return RunNetTool(argc, argv);
}
