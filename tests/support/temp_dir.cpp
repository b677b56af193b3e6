/*
 * Each TempDir makes a new, uniquely named directory under the system temporary directory and
 * removes it with its contents when destroyed.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <random>

#include "support/file_forms.h"

namespace nomlet::testing {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false when the name already exists, and then another random name is
  // tried.
  do {
    path_ = (base / ("nomlet-test-" + std::to_string(rd()))).string();
  } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(File(name), std::ios::binary) << bytes;
}

void TempDir::WriteWave(const std::string& name, int milliseconds) const {
  Write(name, WaveBytes(milliseconds));
}

std::string WaveBytes(int milliseconds, std::int16_t value) {
  // For example, 300 ms gives 2400 samples; the division truncates.
  const int samples = 8000 * milliseconds / 1000;
  std::string data;
  for (int i = 0; i < samples; ++i) PutLittleEndian(data, static_cast<std::uint16_t>(value), 2);
  return EncodeWave(1, 1, 8000, 16, data);
}

}  // namespace nomlet::testing
