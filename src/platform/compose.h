// Composes the window as it shows on screen: black background, the window's own labels,
// then the visible picture boxes (later above earlier) with the labels inside them.
#pragma once

#include "controls.h"
#include "image.h"

namespace plat {

// Draws the part `region` of the window into out (Form::kWidth x Form::kHeight).
void ComposeWindow(const Form& form, Image& out, Rect region);

// The whole window in a new image.
Image ComposeWindow(const Form& form);

}  // namespace plat
