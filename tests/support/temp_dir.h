// A scratch directory for a test, with small files written into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace nomlet::testing {

// The bytes of a 16-bit mono wave file at 8000 samples a second, every sample `value`.
std::string WaveBytes(int milliseconds, std::int16_t value = 0);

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
