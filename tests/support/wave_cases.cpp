#include "support/wave_cases.h"

#include <cstring>

#include "support/file_forms.h"

namespace nomlet::testing {
namespace {

constexpr int kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7;

// `frames` frames of a square wave, each sample given as its bytes for the high and the
// low half of the wave.
std::string Square(int frames, int channels, const std::string& high, const std::string& low) {
  std::string data;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) data += (i / 20) % 2 == 0 ? high : low;
  }
  return data;
}

std::string Bytes16(std::int16_t v) {
  std::string s;
  PutLittleEndian(s, static_cast<std::uint16_t>(v), 2);
  return s;
}

std::string BytesFloat(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  std::string s;
  PutLittleEndian(s, bits, 4);
  return s;
}

}  // namespace

std::vector<WaveCase> UnusualWaves() {
  const std::string loud16 = Square(2400, 1, Bytes16(12000), Bytes16(-12000));  // 300 ms
  const std::string plain = EncodeWave(kPcm, 1, 8000, 16, loud16);
  std::vector<WaveCase> cases = {
      {"16-bit mono at 8000 Hz", plain, 300000},
      {"8-bit", EncodeWave(kPcm, 1, 8000, 8, Square(2400, 1, "\xE0", "\x20")), 300000},
      {"stereo at 22050 Hz",
       EncodeWave(kPcm, 2, 22050, 16, Square(4410, 2, Bytes16(12000), Bytes16(-12000))), 200000},
      {"48000 Hz",
       EncodeWave(kPcm, 1, 48000, 16, Square(12000, 1, Bytes16(12000), Bytes16(-12000))), 250000},
      {"32-bit float",
       EncodeWave(kFloat, 1, 22050, 32, Square(4410, 1, BytesFloat(0.4f), BytesFloat(-0.4f))),
       200000},
      {"A-law", EncodeWave(kALaw, 1, 8000, 8, Square(2400, 1, "\xB2", "\x32")), 300000},
      {"mu-law", EncodeWave(kMuLaw, 1, 8000, 8, Square(2400, 1, "\x98", "\x18")), 300000},
      // The data chunk claims far more than there is: what there is plays.
      {"absurd data length", EncodeWave(kPcm, 1, 8000, 16, loud16, 0x7FFFFFF0), 300000},
      // Cut off in the middle of a sample: the whole samples before the cut play.
      {"cut short in the data", plain.substr(0, 44 + 2401), 150000},
      {"empty", "", 0},
      {"cut short in the header", plain.substr(0, 30), 0},
      {"random bytes", RandomBytes(3000, 3), 0},
      {"random bytes in a wave's wrapping", "RIFF\xF0\xFF\xFF\x7FWAVE" + RandomBytes(3000, 4), 0},
      {"no channels", EncodeWave(kPcm, 0, 8000, 16, loud16), 0},
      {"no samples a second", EncodeWave(kPcm, 1, 0, 16, loud16), 0},
      {"13 bits a sample", EncodeWave(kPcm, 1, 8000, 13, loud16), 0},
      {"an unknown encoding", EncodeWave(0x1234, 1, 8000, 16, loud16), 0},
  };
  // The RIFF size of the whole file claims gigabytes.
  std::string huge_riff = plain;
  huge_riff.replace(4, 4, "\xF0\xFF\xFF\x7F", 4);
  cases.push_back({"absurd file length", huge_riff, 300000});
  return cases;
}

}  // namespace nomlet::testing
