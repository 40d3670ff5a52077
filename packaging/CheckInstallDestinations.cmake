# Run first by `cmake --install` (z3_destinations is set before): stops the
# installation before it writes anything when one of its folders under
# DESTDIR and the prefix cannot be written, so that a failed install never
# leaves, say, a desktop entry without its program. A folder that does not
# exist yet counts as writable when the nearest one that exists is.
include(${CMAKE_CURRENT_LIST_DIR}/WritableFolder.cmake)
foreach(destination ${z3_destinations})
  z3_writable_folder("$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}" writable blocking)
  if(NOT writable)
    message(FATAL_ERROR "Cannot write to ${blocking}: nothing was installed.\n"
      "Install as root (sudo make install), or into a prefix of your own, "
      "for example: make install PREFIX=~/.local")
  endif()
endforeach()
