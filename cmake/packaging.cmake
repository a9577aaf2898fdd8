# Release files, made by CPack from what the build installs (scripts/package makes them all):
#   Windows   boardlst-<version>-windows-x64.zip: the .exe files, the manual as text, the example
#             setups and a README for Windows operators, all in one folder
#   Linux     boardlst_<version>_<arch>.deb for amd64, arm64 and armhf: the programs in
#             /usr/bin, the manual pages, the copyright file and the example setups under
#             /usr/share/doc/boardlst
set(CPACK_PACKAGE_NAME boardlst)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "boardlst")
set(CPACK_PACKAGE_CONTACT "boardlst maintainers <boardlst@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "BBS list builder for host boards: from questionnaire answers to boardlst.lst")
set(CPACK_PACKAGE_DESCRIPTION
    "boardlst builds the list of BBSs that a host board publishes for its callers,\nfrom the answers callers gave in its questionnaire. boardlst-view shows such a\nlist as callers see it, in a terminal or as a web page.")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

set(BOARDLST_EXAMPLE_SETUPS ${PROJECT_SOURCE_DIR}/examples/demo ${PROJECT_SOURCE_DIR}/examples/text)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME boardlst-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # Texts for Notepad: CR LF line ends. The manual is the manual page set as plain text.
  set(manual ${CMAKE_BINARY_DIR}/boardlst-manual.txt)
  add_custom_command(OUTPUT ${manual}
    COMMAND sh -c "groff -man -rHY=0 -Tascii -P-cbou '${PROJECT_SOURCE_DIR}/doc/boardlst.1' | sed 's/$/\\r/' >'${manual}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/boardlst.1 VERBATIM)
  set(readme ${CMAKE_BINARY_DIR}/README.txt)
  add_custom_command(OUTPUT ${readme}
    COMMAND sh -c "sed 's/$/\\r/' '${PROJECT_SOURCE_DIR}/packaging/windows/README.txt' >'${readme}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt VERBATIM)
  add_custom_target(windows_texts ALL DEPENDS ${manual} ${readme})
  install(FILES ${manual} ${readme} DESTINATION .)
  install(DIRECTORY ${BOARDLST_EXAMPLE_SETUPS} DESTINATION examples)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
  else()
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  endif()
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # boardlst is fully static; a viewer linked against shared libraries (libvterm, libansilove)
  # gets its dependencies from dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  install(DIRECTORY ${BOARDLST_EXAMPLE_SETUPS} DESTINATION share/doc/boardlst/examples)
  install(FILES ${PROJECT_SOURCE_DIR}/examples/README.md DESTINATION share/doc/boardlst/examples)
  # What Debian asks of every package: the copyright file, the changelog (compressed), and a word
  # for lintian where the package is so on purpose: boardlst is static (and so is the viewer of a
  # cross build), to run the same on any Debian release.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright DESTINATION share/doc/boardlst)
  set(changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
    COMMAND sh -c "gzip -9n -c '${PROJECT_SOURCE_DIR}/packaging/debian/changelog' >'${changelog}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog VERBATIM)
  add_custom_target(debian_changelog ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION share/doc/boardlst)
  set(overrides "boardlst: statically-linked-binary [usr/bin/boardlst]\n")
  if(BOARDLST_VIEW_STATIC)
    string(APPEND overrides "boardlst: statically-linked-binary [usr/bin/boardlst-view]\n")
  endif()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/debian/lintian-overrides CONTENT "${overrides}")
  install(FILES ${CMAKE_BINARY_DIR}/debian/lintian-overrides DESTINATION share/lintian/overrides
          RENAME boardlst)
endif()

include(CPack)
