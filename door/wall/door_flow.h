// One visit of one caller, start to end, as a fixed order of stages.
#pragma once

// Runs the visit and ends the program; it never returns.
[[noreturn]] void RunDoor(int argc, char** argv);
