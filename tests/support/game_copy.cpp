/*
 * Fills a fresh temporary directory with a copy of the replay tool and symlinks to each .bmp and
 * .wav beside the built one. Tests can then replace or remove files of the copy without touching
 * the built originals. Play runs a script in that directory with a screenshot command added at its
 * end, and Shot loads the picture that command saved.
 */
#include "support/game_copy.h"

#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace nomlet::testing {

namespace fs = std::filesystem;

GameCopy::GameCopy() {
  const fs::path built = fs::path(NOMLET_REPLAY).parent_path();
  fs::copy_file(NOMLET_REPLAY, dir_.File("nomlet-replay"));
  for (const auto& entry : fs::directory_iterator(built)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".bmp" || ext == ".wav") {
      fs::create_symlink(entry.path(), dir_.File(entry.path().filename().string()));
    }
  }
}

GameCopy::~GameCopy() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  fs::permissions(dir_.path(), fs::perms::owner_all, ec);
}

void GameCopy::Replace(const std::string& name, const std::string& bytes) const {
  // Removing first drops any symlink, so the write makes a plain file in the copy instead of
  // following the link to the built file.
  Remove(name);
  dir_.Write(name, bytes);
}

void GameCopy::Remove(const std::string& name) const {
  fs::remove(dir_.File(name));
}

ReplayResult GameCopy::Play(const std::string& script) const {
  // The screenshot is always the script's last command, saved as shot.bmp in the copy.
  return RunReplayIn(dir_.path(), script + "shot shot.bmp\n", "", dir_.File("nomlet-replay"));
}

plat::Image GameCopy::Shot() const {
  return plat::LoadPicture(dir_.File("shot.bmp"));
}

std::string Original(const std::string& name) {
  return Slurp((fs::path(NOMLET_REPLAY).parent_path() / name).string());
}

}  // namespace nomlet::testing
