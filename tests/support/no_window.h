// A window with nothing in it, for tests of the platform alone.
#pragma once

#include <cstdint>

#include "platform/controls.h"

namespace nomlet::testing {

struct NoWindow : plat::Form {
  void Form_Load() override {}
  void Form_KeyDown(std::int16_t, std::int16_t) override {}
};

}  // namespace nomlet::testing
