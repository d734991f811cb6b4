# Read by cpack once for each generator: the tarball is laid out from its own
# root (bin/, share/) with the README beside them, while the Debian package
# keeps the /usr prefix and its default file name.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_VELTRIN_ARCHIVE_NAME})
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
  set(CPACK_INSTALLED_DIRECTORIES ${CPACK_VELTRIN_ARCHIVE_EXTRAS} .)
endif()
