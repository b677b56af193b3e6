// A scratch directory for a test, with small files written into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace nomlet::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  // A silent 16-bit mono wave of the given length at 8000 samples a second.
  void WriteWave(const std::string& name, int milliseconds) const;

 private:
  std::string path_;
};

}  // namespace nomlet::testing
