// Label text: one line of UTF-8 text rendered as a coverage mask. Each character comes
// from Tahoma when Tahoma has it, otherwise from the best Simplified Chinese font that
// fontconfig offers; the runs share one baseline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct TextMask {
  int w = 0, h = 0;                 // h is the line height of the primary font
  std::vector<std::uint8_t> alpha;  // w * h coverage values, 255 = fully covered
};

// font_px is the em height in pixels (18 pt at 96 dpi is 24 px). Throws FatalError when
// no usable font is found at all. Without a Chinese face, Chinese characters show as the
// primary face's boxes, and the first time that happens one line on standard error says so.
TextMask RenderText(const std::string& utf8, int font_px);

// Loads the fonts now (the first RenderText would otherwise); throws FatalError as above.
void LoadFonts();

}  // namespace plat
