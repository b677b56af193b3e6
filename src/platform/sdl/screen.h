// The window on screen: a borderless SDL window showing a copy of the composed form
// through a streaming texture.
#pragma once

#include <SDL.h>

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

  // Composes the parts of the form that changed and shows them; with `always`, shows the
  // frame even when nothing changed.
  void ShowChanges(Form& form, bool always = false);
  // Shows the whole frame again, as after the window was covered.
  void Repaint();
  // Told of each frame shown.
  void SetObserver(const LoopObserver* observer) { observer_ = observer; }

 private:
  void Upload(Rect r);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Image frame_;
  bool has_content_ = false;  // the form has been composed into frame_
  const LoopObserver* observer_ = nullptr;
};

}  // namespace plat
