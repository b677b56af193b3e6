#include "support/temp_dir.h"

#include <fstream>
#include <random>

namespace nomlet::testing {
namespace {

void Put(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

}  // namespace

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  do {
    path_ = (base / ("nomlet-test-" + std::to_string(rd()))).string();
  } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(File(name), std::ios::binary) << bytes;
}

void TempDir::WriteWave(const std::string& name, int milliseconds) const {
  Write(name, WaveBytes(milliseconds));
}

std::string WaveBytes(int milliseconds, std::int16_t value) {
  const std::uint32_t rate = 8000;
  const std::uint32_t samples = rate * milliseconds / 1000;
  std::string w = "RIFF";
  Put(w, 36 + samples * 2, 4);
  w += "WAVEfmt ";
  Put(w, 16, 4);
  Put(w, 1, 2);  // PCM
  Put(w, 1, 2);  // mono
  Put(w, rate, 4);
  Put(w, rate * 2, 4);
  Put(w, 2, 2);
  Put(w, 16, 2);
  w += "data";
  Put(w, samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) Put(w, static_cast<std::uint16_t>(value), 2);
  return w;
}

}  // namespace nomlet::testing
