# Installation beyond the programs themselves (the demo screen, a man page for
# each program, the licence and changelog in Debian's layout), the Debian
# package of all of it (`cpack -G DEB` in a build folder) and a tarball of
# the same files with a short README and LICENSE (`cpack -G TGZ`), each named
# by its Debian architecture. Included once, from
# tryout/CMakeLists.txt, after the last program.
include(GNUInstallDirs)

# The programs every package carries, one line for all of them: each one's
# target installs it to bin/, man/NAME.1 is its manual page, and
# scripts/package-check.sh reads this line to check the packages.
set(veltrin_programs veltrin vltsetup vltwall vltnet veltrin-tryout)

install(FILES ${PROJECT_SOURCE_DIR}/demo/LINESCRN.ANS
        DESTINATION ${CMAKE_INSTALL_DATADIR}/veltrin)

# Debian wants man pages and changelogs compressed, without a time stamp in
# the gzip header.
find_program(VELTRIN_GZIP gzip REQUIRED)
function(veltrin_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${VELTRIN_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
set(veltrin_man_outputs "")
foreach(program IN LISTS veltrin_programs)
  set(output ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
  veltrin_gzip(${PROJECT_SOURCE_DIR}/man/${program}.1 ${output})
  list(APPEND veltrin_man_outputs ${output})
endforeach()
install(FILES ${veltrin_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence and the changelog in the documentation folder, as Debian lays
# it out: the copyright file in its machine-readable form, made from LICENSE
# (the licence text indented, blank lines as " ."), and the changelog of a
# native package as changelog.gz.
set(veltrin_doc ${PROJECT_BINARY_DIR}/doc)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE veltrin_licence)
string(FIND "${veltrin_licence}" "Redistribution" veltrin_terms_start)
string(SUBSTRING "${veltrin_licence}" ${veltrin_terms_start} -1 veltrin_licence_body)
string(STRIP "${veltrin_licence_body}" veltrin_licence_body)
string(REPLACE "\n\n" "\n.\n" veltrin_licence_body "${veltrin_licence_body}")
string(REPLACE "\n" "\n " veltrin_licence_body " ${veltrin_licence_body}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${veltrin_doc}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${veltrin_doc}/changelog @ONLY)
veltrin_gzip(${veltrin_doc}/changelog ${veltrin_doc}/changelog.gz)
add_custom_target(veltrin_compressed_docs ALL DEPENDS ${veltrin_man_outputs} ${veltrin_doc}/changelog.gz)
install(FILES ${veltrin_doc}/copyright ${veltrin_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# lintian's overrides, each with its reason: the door is linked statically in
# every build (a call's start-up then skips loading the C and C++ runtimes),
# and with VELTRIN_STATIC, as the release packages are built, every program
# is, so that one package runs on any Debian or Raspberry Pi OS release of
# its architecture.
set(veltrin_static_programs veltrin)
if(VELTRIN_STATIC)
  set(veltrin_static_programs ${veltrin_programs})
endif()
set(veltrin_overrides "")
foreach(program IN LISTS veltrin_static_programs)
  string(APPEND veltrin_overrides
    "# ${program} is linked statically on purpose: see the README's Installing.\n"
    "veltrin: statically-linked-binary [usr/bin/${program}]\n")
endforeach()
file(WRITE ${veltrin_doc}/lintian-overrides "${veltrin_overrides}")
install(FILES ${veltrin_doc}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME veltrin)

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
set(CPACK_PACKAGE_CONTACT "the veltrin authors <veltrin@example.org>")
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
# The tarball: bin/, share/, the README and LICENSE in one folder named
# after the package, set per generator by package_generators.cmake.
set(CPACK_VELTRIN_ARCHIVE_NAME veltrin-${PROJECT_VERSION}-linux-${veltrin_architecture})
set(CPACK_VELTRIN_ARCHIVE_EXTRAS ${PROJECT_BINARY_DIR}/tarball)
file(COPY ${PROJECT_SOURCE_DIR}/cmake/tarball/README ${PROJECT_SOURCE_DIR}/LICENSE
     DESTINATION ${CPACK_VELTRIN_ARCHIVE_EXTRAS})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_generators.cmake)
include(CPack)
