// nomlet-replay.js: the replay tool under node. Node hands the script's own path over as
// the program name; the pictures, sounds and fonts are read from beside it, as the native
// tool reads them from beside itself.
#include <filesystem>
#include <system_error>

#include "platform/headless/headless.h"

int nomlet_replay_main(int argc, char** argv);  // tools/replay/main.cpp

int main(int argc, char** argv) {
  if (argc > 0) {
    std::error_code ec;
    const std::filesystem::path script = std::filesystem::absolute(argv[0], ec);
    if (!ec) plat::headless::SetAppPath(script.parent_path().string());
  }
  return nomlet_replay_main(argc, argv);
}
