# Cross build for 32-bit ARM Linux with hardware floating point (armhf:
# Raspberry Pi 2 and later on a 32-bit system, older ARMv7 boards) with
# Debian's g++-arm-linux-gnueabihf.
#   cmake -S . -B build-armhf --toolchain cmake/toolchains/arm-linux-gnueabihf.cmake
# Programs and tests link statically; the tests run under qemu-arm-static.
# Like every 32-bit build, it gets 64-bit time_t and off_t from CMakeLists.txt.
set(VELTRIN_TARGET_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VELTRIN_DEB_ARCHITECTURE armhf)
set(VELTRIN_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
