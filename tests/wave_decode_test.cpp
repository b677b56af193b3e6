// Decoding wave bytes: the length measured, the conversion to an output format, and the
// limits that keep a file's header from deciding how much the program allocates.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/wave.h"
#include "support/file_forms.h"

namespace nomlet::testing {
namespace {

using plat::AudioFormat;
using plat::SampleType;

// Wave format tags written into the fmt chunk: 1 for PCM, 2 for MS ADPCM.
constexpr int kPcm = 1, kMsAdpcm = 2;

// Feeds the string's bytes to plat::DecodeWave. Without a target format the tests expect only the
// length back, with no samples.
std::optional<plat::DecodedWave> Decode(const std::string& bytes,
                                        const std::optional<AudioFormat>& to = std::nullopt) {
  return plat::DecodeWave(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), to);
}

// The size field counts the body without its pad byte. A 3-byte body gives the tag, size 3, the
// body and one zero byte, 12 bytes in all.
std::string Chunk(const std::string& tag, const std::string& body) {
  std::string c = tag;
  PutLittleEndian(c, static_cast<std::uint32_t>(body.size()), 4);
  c += body;
  if (body.size() % 2 != 0) c += '\0';
  return c;
}

std::string Riff(const std::string& chunks) {
  std::string w = "RIFF";
  // The RIFF size counts the "WAVE" tag and the chunks, but not the 8 bytes of "RIFF" and the size
  // itself.
  PutLittleEndian(w, static_cast<std::uint32_t>(4 + chunks.size()), 4);
  return w + "WAVE" + chunks;
}

std::string Silence16(int frames) {
  return std::string(static_cast<std::size_t>(frames) * 2, '\0');
}

// A mono MS ADPCM wave of two 64-byte blocks whose headers name coefficient pair `index`
// of the standard table of seven.
std::string MsAdpcm(int index) {
  // Tag, channels, rate, bytes a second, block size, bits a sample.
  const std::pair<int, int> fields[] = {{kMsAdpcm, 2}, {1, 2},  {8000, 4},
                                        {4000, 4},     {64, 2}, {4, 2}};
  std::string fmt;
  for (auto [v, n] : fields) PutLittleEndian(fmt, static_cast<std::uint32_t>(v), n);
  // 32 bytes of extension: samples a block (2), pair count (2) and 14 coefficients of 2 bytes each
  // (28).
  PutLittleEndian(fmt, 32, 2);   // extension size
  PutLittleEndian(fmt, 116, 2);  // samples a block
  PutLittleEndian(fmt, 7, 2);    // coefficient pairs
  for (int c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232}) {
    // Negative coefficients are written as their 16-bit two's complement.
    PutLittleEndian(fmt, static_cast<std::uint16_t>(c), 2);
  }
  std::string data;
  // Each 64-byte block holds a 7-byte header and 57 bytes of 4-bit samples. That is 114 samples
  // plus the 2 in the header, the 116 samples a block declared above; two blocks at 8000 Hz last
  // 232 / 8000 s = 29000 µs.
  for (int block = 0; block < 2; ++block) {
    // The first header byte picks the coefficient pair, so index 7 points one past the seven
    // pairs.
    data += static_cast<char>(index);
    PutLittleEndian(data, 16, 2);  // delta
    PutLittleEndian(data, 0, 4);   // the two first samples
    data += std::string(57, '\x11');
  }
  return Riff(Chunk("fmt ", fmt) + Chunk("data", data));
}

struct LengthCase {
  const char* what;
  std::string bytes;
  std::optional<plat::Micros> length;  // nothing: refused
};

TEST(DecodeWave, MeasuresWhatThereIsAndRefusesWhatItMustNotTrust) {
  // 8000 16-bit mono frames at 8000 Hz make one second.
  const std::string second = EncodeWave(kPcm, 1, 8000, 16, Silence16(8000));
  // substr(12) drops the 12-byte RIFF header and keeps the fmt and data chunks, placing them after
  // a LIST chunk.
  std::string list_claims_gigabytes = Riff(Chunk("LIST", "INFO") + second.substr(12));
  // Offset 16 is the LIST chunk's size field, just after "RIFF", its size, "WAVE" and "LIST".
  // Claiming 0xFFFFFFF0 there puts the next chunk beyond the file, so fmt and data cannot be
  // found.
  list_claims_gigabytes.replace(16, 4, "\xF0\xFF\xFF\xFF", 4);
  // The 4 GB data case expects 800 frames at 8000 Hz, 100000 µs, which is the bytes present rather
  // than the size claimed.
  const LengthCase cases[] = {
      {"one second", second, 1000000},
      {"an odd-sized chunk before the wave",
       Riff(Chunk("LIST", std::string(3, 'x')) + second.substr(12)), 1000000},
      {"a data chunk claiming 4 GB", EncodeWave(kPcm, 1, 8000, 16, Silence16(800), 0xFFFFFFF0),
       100000},
      {"a list chunk claiming 4 GB, which hides the rest", list_claims_gigabytes, std::nullopt},
      {"the lowest rate", EncodeWave(kPcm, 1, plat::kMinWaveRate, 8, std::string(500, '\x80')),
       500000},
      {"below the lowest rate",
       EncodeWave(kPcm, 1, plat::kMinWaveRate - 1, 8, std::string(500, '\x80')), std::nullopt},
      {"above the highest rate", EncodeWave(kPcm, 1, plat::kMaxWaveRate + 1, 16, Silence16(900)),
       std::nullopt},
      {"a minute", EncodeWave(kPcm, 1, 1000, 8, std::string(60000, '\x80')), 60000000},
      {"longer than a minute", EncodeWave(kPcm, 1, 1000, 8, std::string(60001, '\x80')),
       std::nullopt},
      {"MS ADPCM naming the table's last pair", MsAdpcm(6), 2 * 116 * 125},
      {"MS ADPCM naming a pair past the table", MsAdpcm(7), std::nullopt},
      {"no wave at all", "RIFX and more bytes than a header", std::nullopt},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto wave = Decode(c.bytes);
    // Presence must match first, so a refusal and an expected length never both pass.
    ASSERT_EQ(wave.has_value(), c.length.has_value());
    if (wave) {
      EXPECT_EQ(wave->length, *c.length);
      EXPECT_TRUE(wave->samples.empty());
    }
  }
}

TEST(DecodeWave, RefusesAFileLargerThanAllowedWhateverItHolds) {
  // This many 16-bit mono frames already make the data alone kMaxWaveFileBytes long, so the header
  // pushes the file past the limit.
  const int frames = static_cast<int>(plat::kMaxWaveFileBytes / 2);
  const std::string big = EncodeWave(kPcm, 1, 384000, 16, Silence16(frames));
  ASSERT_GT(big.size(), plat::kMaxWaveFileBytes);
  EXPECT_FALSE(Decode(big).has_value());
  // Cut to exactly the limit, the file ends inside its data chunk and still decodes.
  EXPECT_TRUE(Decode(big.substr(0, plat::kMaxWaveFileBytes)).has_value());
}

struct ConversionCase {
  AudioFormat to;
  std::size_t frame_bytes;
};

TEST(DecodeWave, ConvertsToTheOutputFormatKeepingTheLength) {
  // 250 ms of a square wave, 16-bit mono at 8000 Hz.
  std::string data;
  // The square wave has a period of 80 samples: 40 at 0x2EE0 (+12000), then 40 at 0xD120 (-12000
  // as a signed 16-bit value). 2000 samples at 8000 Hz last 250 ms.
  for (int i = 0; i < 2000; ++i) PutLittleEndian(data, (i / 40) % 2 ? 0xD120 : 0x2EE0, 2);
  const std::string wave = EncodeWave(kPcm, 1, 8000, 16, data);
  const ConversionCase cases[] = {
      {{SampleType::kS16, 2, 44100}, 4},
      {{SampleType::kF32, 2, 48000}, 8},
      {{SampleType::kU8, 1, 22050}, 1},
      {{SampleType::kS32, 6, 8000}, 24},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.to.rate);
    const auto decoded = Decode(wave, c.to);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->length, 250000);
    ASSERT_EQ(decoded->samples.size() % c.frame_bytes, 0u);
    const auto frames = static_cast<long>(decoded->samples.size() / c.frame_bytes);
    // Resampling may be off by a few frames: at 44100 Hz the quarter second should hold 11025
    // frames, give or take 4.
    EXPECT_LE(std::labs(frames - c.to.rate / 4), 4);
  }
  // The first samples of the 16-bit stereo output are the loud first half-period.
  const auto s16 = Decode(wave, AudioFormat{SampleType::kS16, 2, 8000});
  ASSERT_TRUE(s16.has_value());
  ASSERT_EQ(s16->samples.size(), 2000u * 4);
  // Interleaved 16-bit values: 0 and 1 are the first frame's left and right, and 78 and 79 are
  // frame 39, the last frame of the +12000 half.
  for (int i : {0, 1, 78, 79}) {
    const auto sample =
        static_cast<std::int16_t>(s16->samples[2 * i] | (s16->samples[2 * i + 1] << 8));
    EXPECT_NEAR(sample, 12000, 2) << "sample " << i;
  }
}

TEST(DecodeWave, AnOutputFormatNoDeviceHasIsRefused) {
  const std::string wave = EncodeWave(kPcm, 1, 8000, 16, Silence16(80));
  // A format with zero channels, or with a rate of 10 Hz, is refused even though the wave itself
  // decodes.
  EXPECT_FALSE(Decode(wave, AudioFormat{SampleType::kS16, 0, 44100}).has_value());
  EXPECT_FALSE(Decode(wave, AudioFormat{SampleType::kS16, 2, 10}).has_value());
  EXPECT_TRUE(Decode(wave, AudioFormat{SampleType::kS16, 2, 44100}).has_value());
}

TEST(DecodeWave, AMissingFileHasNoWave) {
  EXPECT_FALSE(plat::LoadWave("/nonexistent/dir/killed.wav", std::nullopt).has_value());
  EXPECT_FALSE(plat::WaveDuration("/nonexistent/dir/killed.wav").has_value());
}

}  // namespace
}  // namespace nomlet::testing
