// veltrin: the one-liner wall door. A BBS host runs it for one caller.
#include "door/wall/door_flow.h"

int main(int argc, char** argv) {
  RunDoor(argc, argv);
}
