# libvterm for a cross build. Debian builds the library for Linux on this machine's processor only,
# so a build for Windows or ARM compiles it here from Debian's source package, which
# scripts/fetch-debian-source fetches (checked by apt) into the build tree at the first configure.
# Defines the static library target `vterm`.
set(BOARDLST_VTERM_SOURCE ${CMAKE_BINARY_DIR}/_deps/libvterm
    CACHE PATH "Unpacked source of libvterm for a cross build")
if(NOT EXISTS ${BOARDLST_VTERM_SOURCE}/include/vterm.h)
  message(STATUS "Fetching the source of libvterm (Debian source package)")
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/fetch-debian-source libvterm
                          ${BOARDLST_VTERM_SOURCE}
                  RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "Could not fetch libvterm's source for the ${CMAKE_SYSTEM_NAME} "
                        "${CMAKE_SYSTEM_PROCESSOR} viewer (see above), or build without the "
                        "viewer: -DBOARDLST_VIEWER=OFF")
  endif()
endif()

enable_language(C)
file(GLOB vterm_sources ${BOARDLST_VTERM_SOURCE}/src/*.c)
add_library(vterm STATIC ${vterm_sources})
target_include_directories(vterm SYSTEM PUBLIC ${BOARDLST_VTERM_SOURCE}/include)
# The library's own build flags; its warnings are its maintainers' business, not this build's.
set_target_properties(vterm PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_compile_options(vterm PRIVATE -w)
