// Where the sysop's messages were last aimed, and what the start learnt on
// the way: a descriptor's kind and the stream it is never change, so aiming
// them again for the same call asks the system nothing.
#pragma once

struct MessageAim {
  int port = -1;
  bool localMode = false;
  int screenFd = -1;
  bool portIsOutput = false;  // the port is standard output's own stream (remote calls)
};
