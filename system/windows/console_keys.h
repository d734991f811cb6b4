// A console's key records as the bytes a PC keyboard gives: extended keys and
// Alt chords as 0 and the scan code (the record carries the PC's own), the
// characters as their CP437 byte, or as the ANSI code page's bytes for text
// taken as typed. Key releases and the modifier keys alone give nothing.
#pragma once

#include <windows.h>

#include <string>

std::string KeyBytes(const KEY_EVENT_RECORD& key, bool toCp437);
