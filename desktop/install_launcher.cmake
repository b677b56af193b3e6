# Run by `cmake --install`: the launcher bin/nomlet, a symbolic link to the game (which
# finds its files beside its real path), and the menu entry naming the launcher. Both are
# made here so that they follow the prefix given at install time.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${prefix}/bin")
file(RELATIVE_PATH target "${prefix}/bin" "${prefix}/${NOMLET_INSTALL_DIR}/nomlet")
message(STATUS "Installing: ${prefix}/bin/nomlet -> ${target}")
file(REMOVE "${prefix}/bin/nomlet")
file(CREATE_LINK "${target}" "${prefix}/bin/nomlet" SYMBOLIC)

set(NOMLET_LAUNCHER "${CMAKE_INSTALL_PREFIX}/bin/nomlet")
set(entry "${prefix}/share/applications/nomlet.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${NOMLET_DESKTOP_IN}" "${entry}" @ONLY)
