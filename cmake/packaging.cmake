# Installation beyond the programs themselves (the demo screen, a man page for
# each program), the Debian package of all of it (`cpack -G DEB` in a build
# folder) and a tarball of the same files with a short README (`cpack -G TGZ`),
# each named by its Debian architecture. Included once, from
# tryout/CMakeLists.txt, after the last program.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/demo/LINESCRN.ANS
        DESTINATION ${CMAKE_INSTALL_DATADIR}/veltrin)

# Debian wants man pages compressed, without a time stamp in the gzip header.
find_program(VELTRIN_GZIP gzip REQUIRED)
set(veltrin_man_pages veltrin.1 vltsetup.1 veltrin-tryout.1 vltwall.1 vltnet.1)
set(veltrin_man_outputs "")
foreach(page IN LISTS veltrin_man_pages)
  set(source ${PROJECT_SOURCE_DIR}/man/${page})
  set(output ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${VELTRIN_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND veltrin_man_outputs ${output})
endforeach()
add_custom_target(veltrin_man_pages ALL DEPENDS ${veltrin_man_outputs})
install(FILES ${veltrin_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The architecture: the cross toolchain files name theirs; a native build
# takes the machine's own, as dpkg names it (amd64, arm64, armhf).
if(VELTRIN_DEB_ARCHITECTURE)
  set(veltrin_architecture ${VELTRIN_DEB_ARCHITECTURE})
else()
  find_program(VELTRIN_DPKG dpkg)
  if(VELTRIN_DPKG)
    execute_process(COMMAND ${VELTRIN_DPKG} --print-architecture
                    OUTPUT_VARIABLE veltrin_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
  else()
    set(veltrin_architecture ${CMAKE_SYSTEM_PROCESSOR})
  endif()
endif()

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME veltrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "veltrin")
set(CPACK_PACKAGE_CONTACT "veltrin maintainers <veltrin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-liner wall door for BBS hosts, its editor and a try-out host")
set(CPACK_PACKAGE_DESCRIPTION
    "veltrin is a BBS door: callers see a wall of one-line messages drawn in colour
over the sysop's ANSI screen and may add one. It runs under socket hosts
(DOOR32.SYS or an inherited socket), stdio hosts and serial devices.
vltsetup edits the wall's layout; vltwall lists, prunes and publishes it;
vltnet shares it with other boards over an FTN echo;
veltrin-tryout lets a sysop call the door
from a telnet client on the same machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${veltrin_architecture})
# dpkg-shlibdeps (from dpkg-dev) works out the C and C++ runtime versions;
# statically linked programs need none.
if(VELTRIN_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS telnet)
# The tarball: bin/, share/ and the README in one folder named after the
# package, set per generator by package_generators.cmake.
set(CPACK_VELTRIN_ARCHIVE_NAME veltrin-${PROJECT_VERSION}-linux-${veltrin_architecture})
set(CPACK_VELTRIN_ARCHIVE_EXTRAS ${PROJECT_SOURCE_DIR}/cmake/tarball)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_generators.cmake)
include(CPack)
