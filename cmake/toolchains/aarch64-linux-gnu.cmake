# Cross build for 64-bit ARM Linux (arm64: Raspberry Pi 3 and later on a
# 64-bit system, most other ARM boards) with Debian's g++-aarch64-linux-gnu.
#   cmake -S . -B build-arm64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
# Programs and tests link statically; the tests run under qemu-aarch64-static.
set(VELTRIN_TARGET_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VELTRIN_DEB_ARCHITECTURE arm64)
set(VELTRIN_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
