// The picture the playfield holds before the first maze is drawn.
#pragma once

#include "platform/image.h"

namespace nomlet {

// The maze in plain blue blocks on black, 448 x 496.
plat::Image BuiltInMazePicture();

}  // namespace nomlet
