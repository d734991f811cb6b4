# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64,
# its POSIX-threads variant, which std::thread needs):
#   cmake -S . -B build-win64 --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake
# Every program links statically, so the .exe files need no DLL beyond the
# system's own; CTest runs the unit tests under Wine (wine64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows 10 is the oldest system the layer is written for (virtual-terminal
# consoles); older calls are looked up at run time.
add_compile_definitions(_WIN32_WINNT=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX)

find_program(VELTRIN_WINE_PATH wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(VELTRIN_WINE_PATH wine64)
if(VELTRIN_WINE_PATH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRIN_WINE_PATH})
endif()

set(VELTRIN_STATIC ON CACHE BOOL "Link every program statically")
