// Standard input, output and error as a host may leave them: closed. A closed
// one's number would go to the next file the program opens, and the screen or
// the sysop's messages would then be written into that file.
#pragma once

// Holds each closed standard stream with /dev/null, opened the other way round
// (input for writing only, output and error for reading only), so it still
// behaves as closed (no key comes, nothing is shown, the line check refuses
// it) while no file can take its number. Call first thing in main.
void HoldClosedStandardStreams();

// True when `fd` is open for reading, writing or both, as asked. A closed
// descriptor, or a standard stream held the wrong way round, fails it.
bool DescriptorAllows(int fd, bool read, bool write);
