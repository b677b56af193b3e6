# Run by `cmake --install`: the launcher bin/nomlet, a symbolic link to the game (which
# finds its files beside its real path), and the menu entry naming the launcher. Both are
# made here so that they follow the prefix given at install time. NOMLET_LAUNCHER_DIR in
# the environment names another directory for the launcher than bin: the Debian package
# puts it in games (packaging/cpack_project.cmake).
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(bindir bin)
if(NOT "$ENV{NOMLET_LAUNCHER_DIR}" STREQUAL "")
  set(bindir "$ENV{NOMLET_LAUNCHER_DIR}")
endif()
file(MAKE_DIRECTORY "${prefix}/${bindir}")
file(RELATIVE_PATH target "${prefix}/${bindir}" "${prefix}/${NOMLET_INSTALL_DIR}/nomlet")
message(STATUS "Installing: ${prefix}/${bindir}/nomlet -> ${target}")
file(REMOVE "${prefix}/${bindir}/nomlet")
file(CREATE_LINK "${target}" "${prefix}/${bindir}/nomlet" SYMBOLIC)

# The menu entry's values follow the desktop-entry rules, so that any prefix works, with
# spaces, quotes, $ or % in it. Exec takes the launcher as one quoted argument: inside the
# quotes " ` $ and \ get a backslash, and % is doubled (it would start a field code). Then,
# as for every string value, each backslash is doubled and a line break written as \n.
set(launcher "${CMAKE_INSTALL_PREFIX}/${bindir}/nomlet")
function(escape_string value out)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
set(quoted "${launcher}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
foreach(c "\"" "`" "$")
  string(REPLACE "${c}" "\\${c}" quoted "${quoted}")
endforeach()
string(REPLACE "%" "%%" quoted "${quoted}")
set(exec "\"${quoted}\"")
if(launcher MATCHES "%")
  # GLib looks for the program before it turns %% back into %, and would not find it: let
  # env, found on the PATH, start it instead.
  set(exec "env ${exec}")
endif()
escape_string("${exec}" NOMLET_EXEC)
escape_string("${launcher}" NOMLET_TRYEXEC)
set(entry "${prefix}/share/applications/nomlet.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${NOMLET_DESKTOP_IN}" "${entry}" @ONLY)
