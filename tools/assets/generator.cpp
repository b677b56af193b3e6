/*
 * Builds every game picture and sound in a fixed order, encodes pictures with EncodeBmp and sounds
 * with EncodeWav at kSampleRate, and writes each under its name in the output directory. Pictures
 * are produced and written one at a time, then sounds, and each producer runs only when its turn
 * comes.
 */
#include "generator.h"

#include <fstream>
#include <functional>
#include <stdexcept>

#include "bmp_file.h"
#include "cues.h"
#include "maze.h"
#include "sheet.h"
#include "wav_file.h"

namespace nomlet::art {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Checked after close, so a failed open, a failed write or a failed flush all end in the throw.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::vector<std::string> WriteAssets(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);

  const std::vector<std::pair<std::string, std::function<Canvas()>>> pictures = {
      {"nomletpics.bmp", [] { return PaintSheet(NewLook()); }},
      {"nomletpicsold.bmp", [] { return PaintSheet(OldLook()); }},
      {"level1.bmp", PaintMazeNew},
      {"levelold.bmp", PaintMazeOld},
  };
  const std::vector<std::pair<std::string, std::function<Samples()>>> sounds = {
      {"startMusic.wav", StartMusic}, {"startMusicold.wav", StartMusicOld},
      {"eatpill.wav", EatPill},       {"fruiteat.wav", FruitEat},
      {"ghosteat.wav", GhostEat},     {"killed.wav", Killed},
      {"extralife.wav", ExtraLife},
  };

  // Names in write order; a throw leaves the earlier files on disk and returns no list.
  std::vector<std::string> written;
  for (const auto& [name, paint] : pictures) {
    WriteFile(dir / name, EncodeBmp(paint()));
    written.push_back(name);
  }
  for (const auto& [name, synthesise] : sounds) {
    WriteFile(dir / name, EncodeWav(synthesise(), kSampleRate));
    written.push_back(name);
  }
  return written;
}

}  // namespace nomlet::art
