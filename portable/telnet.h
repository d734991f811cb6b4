// Telnet on the caller's line, for hosts that hand the door a TCP socket whose
// session they already negotiated. Incoming commands and subnegotiations are
// swallowed, IAC IAC becomes one 255, and CR LF or CR NUL become one CR (13).
// Outgoing 255 is doubled. Pure: no I/O, any split of the input decodes alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TelnetDecoder {
  enum class State : uint8_t { Data, AfterCr, Iac, Option, Sub, SubIac };
  State state = State::Data;
};

// Decodes `in`, appending the door's bytes to `out`.
void TelnetDecode(TelnetDecoder& decoder, std::string_view in, std::string& out);

// `bytes` with every 255 sent as IAC IAC.
std::string TelnetEscape(std::string_view bytes);
