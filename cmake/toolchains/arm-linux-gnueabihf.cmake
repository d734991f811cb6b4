# Cross build for 32-bit ARM Linux with hardware floating point (armhf:
# Raspberry Pi 2 and later on a 32-bit system, older ARMv7 boards) with
# Debian's g++-arm-linux-gnueabihf.
#   cmake -S . -B build-armhf --toolchain cmake/toolchains/arm-linux-gnueabihf.cmake
# Programs and tests link statically; the tests run under qemu-arm-static.
set(VELTRIN_TARGET_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VELTRIN_DEB_ARCHITECTURE armhf)
set(VELTRIN_QEMU qemu-arm-static)
# time_t and off_t are 32 bits wide on this ABI unless asked for 64: without
# this, clocks and file times end in 2038 and files stop at 2 GiB.
set(VELTRIN_TARGET_FLAGS "-D_TIME_BITS=64 -D_FILE_OFFSET_BITS=64")
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
