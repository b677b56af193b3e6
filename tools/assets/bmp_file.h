// Writing a canvas as an uncompressed 24-bit BMP, rows stored bottom-up.
#pragma once

#include <string>

#include "canvas.h"

namespace nomlet::art {

// The whole file's bytes.
std::string EncodeBmp(const Canvas& canvas);

}  // namespace nomlet::art
