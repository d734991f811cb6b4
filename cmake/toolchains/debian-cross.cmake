# What both ARM toolchain files share: Debian's cross compilers for
# VELTRIN_TARGET_TRIPLET, their C library in /usr/<triplet>, target libraries
# from Debian's multiarch folders (/usr/lib/<triplet>, for libvterm), static
# programs, and qemu-user as the emulator CTest and the test harnesses run
# target programs through (containers have no binfmt_misc to do it for them).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VELTRIN_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VELTRIN_TARGET_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VELTRIN_TARGET_TRIPLET})

set(CMAKE_FIND_ROOT_PATH /usr/${VELTRIN_TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the target's .pc files only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${VELTRIN_TARGET_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

find_program(VELTRIN_QEMU_PATH ${VELTRIN_QEMU})
if(VELTRIN_QEMU_PATH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRIN_QEMU_PATH})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRIN_QEMU})
endif()

set(VELTRIN_STATIC ON CACHE BOOL "Link every program statically")
