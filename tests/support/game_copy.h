// A copy of the game's directory, as a player's copy of the game might be: the replay tool
// with every picture and sound beside it, each of which a test may replace or remove.
#pragma once

#include <string>

#include "platform/image.h"
#include "support/replay_process.h"
#include "support/temp_dir.h"

namespace nomlet::testing {

class GameCopy {
 public:
  GameCopy();
  // Leaves the directory removable again whatever a test did to its permissions.
  ~GameCopy();

  const std::string& path() const { return dir_.path(); }
  std::string File(const std::string& name) const { return dir_.File(name); }
  void Replace(const std::string& name, const std::string& bytes) const;
  void Remove(const std::string& name) const;

  // Runs the script on the copy's replay tool, then saves the window as Shot() reads it.
  ReplayResult Play(const std::string& script) const;
  plat::Image Shot() const;

 private:
  TempDir dir_;
};

// The bytes of one of the game's own files.
std::string Original(const std::string& name);

}  // namespace nomlet::testing
