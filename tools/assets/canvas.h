// Colours and the plain RGB canvas every picture is painted on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nomlet::art {

// A colour with channels on the 0..255 scale, kept as floats while painting.
struct Color {
  float r = 0, g = 0, b = 0;

  friend Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
  friend Color operator*(Color a, float k) { return {a.r * k, a.g * k, a.b * k}; }
  friend bool operator==(const Color&, const Color&) = default;
};

inline Color Mix(Color a, Color b, float t) {
  return a * (1 - t) + b * t;
}

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

// 0x00RRGGBB, each channel rounded and clamped.
inline std::uint32_t ToPixel(Color c) {
  auto channel = [](float v) {
    // Never negative once clamped, so adding a half and cutting off rounds.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
  };
  return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

class Canvas {
 public:
  Canvas(int width, int height) : w_(width), h_(height), px_(width * height, 0) {}

  int Width() const { return w_; }
  int Height() const { return h_; }
  std::uint32_t At(int x, int y) const { return px_[y * w_ + x]; }
  void Set(int x, int y, std::uint32_t p) { px_[y * w_ + x] = p; }
  void Set(int x, int y, Color c) { Set(x, y, ToPixel(c)); }

  // Copies all of `src` with its top-left corner at (x, y).
  void Paste(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
      for (int i = 0; i < src.w_; ++i) Set(x + i, y + j, src.At(i, j));
  }

 private:
  int w_, h_;
  std::vector<std::uint32_t> px_;
};

}  // namespace nomlet::art
