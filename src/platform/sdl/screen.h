// The window on screen: a borderless SDL window whose surface holds a copy of the composed
// form, at a whole-number scale on large screens. Each frame copies and sends to the window
// system only the parts that changed.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/controls.h"
#include "platform/image.h"
#include "platform/sdl/run.h"

namespace plat {

class Screen {
 public:
  // Opens the window, black; throws FatalError when it cannot be opened.
  void Open();
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  SDL_Window* Window() const { return window_; }

  // Composes the parts of the form that changed and shows them; with `always`, shows the
  // frame even when nothing changed.
  void ShowChanges(Form& form, bool always = false);
  // Shows the whole frame again, as after the window was covered.
  void Repaint();
  // Told of each frame shown.
  void SetObserver(const LoopObserver* observer) { observer_ = observer; }

 private:
  // Copies the rectangles of frame_ into the window's surface and shows them.
  void Show(const std::vector<Rect>& parts);
  // Copies the rectangle r of frame_ into the surface at the scale; returns where it went.
  SDL_Rect Copy(Rect r, SDL_Surface* surface);
  SDL_Window* window_ = nullptr;
  int scale_ = 1;
  Image frame_;
  Image scaled_;  // the frame at the scale, when the surface's pixels are of another format
  std::vector<SDL_Rect> shown_;  // the rectangles of the frame being shown
  bool has_content_ = false;     // the form has been composed into frame_
  const LoopObserver* observer_ = nullptr;
};

}  // namespace plat
