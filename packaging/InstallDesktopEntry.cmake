# Installs the desktop entry (run by `cmake --install`; z3_desktop_source is
# set before). Exec names the program alone where the prefix's bin folder
# is on every user's PATH (/usr, /usr/local), else by its full path, so
# that launchers find a copy installed under /opt or a home folder. A path
# with characters that would need quoting keeps the plain name.
file(READ "${z3_desktop_source}" entry)
set(program "${CMAKE_INSTALL_PREFIX}/bin/zerrat-z3")
string(REGEX REPLACE "/+" "/" program "${program}")
if(NOT CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$" AND program MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REPLACE "\nExec=zerrat-z3\n" "\nExec=${program}\n" entry "${entry}")
endif()
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/zerrat-z3.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
