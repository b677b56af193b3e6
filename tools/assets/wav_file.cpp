#include "wav_file.h"

#include "little_endian.h"

namespace nomlet::art {
std::string EncodeWav(const std::vector<std::int16_t>& samples, int sample_rate) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size()) * 2;
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  Put32(out, 36 + data_bytes);
  out += "WAVE";
  out += "fmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, sample_rate);
  Put32(out, sample_rate * 2);  // bytes per second
  Put16(out, 2);                // bytes per sample frame
  Put16(out, 16);               // bits per sample
  out += "data";
  Put32(out, data_bytes);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace nomlet::art
