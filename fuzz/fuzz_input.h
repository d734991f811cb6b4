// The fuzzer's bytes taken apart front to back: single bytes that choose a
// mode, a split point or a setting, and runs of bytes that become file or key
// data. Once the input is used up every take gives zeros or nothing, so a
// target never needs to check the length itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

struct FuzzInput {
  const uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

inline bool InputLeft(const FuzzInput& in) {
  return in.at < in.size;
}

inline uint8_t TakeByte(FuzzInput& in) {
  return InputLeft(in) ? in.data[in.at++] : 0;
}

inline std::string TakeBytes(FuzzInput& in, std::size_t count) {
  std::size_t n = count < in.size - in.at ? count : in.size - in.at;
  std::string bytes(reinterpret_cast<const char*>(in.data + in.at), n);
  in.at += n;
  return bytes;
}

inline std::string TakeRest(FuzzInput& in) {
  return TakeBytes(in, in.size - in.at);
}

// A broken promise of the code under test: reported like a crash, so the
// fuzzer keeps the input and CI fails.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}
