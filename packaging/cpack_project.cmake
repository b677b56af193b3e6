# Read by cpack before it installs the game into the package's tree: Debian keeps the
# games' commands in /usr/games, so the launcher goes there (desktop/install_launcher.cmake).
set(ENV{NOMLET_LAUNCHER_DIR} games)
