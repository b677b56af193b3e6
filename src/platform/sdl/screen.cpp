#include "platform/sdl/screen.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/compose.h"
#include "platform/platform.h"

namespace plat {
namespace {

[[noreturn]] void CannotOpen(const std::string& why = SDL_GetError()) {
  throw FatalError("cannot open the game window: " + why + "; is a display available?");
}

// SDL falls back on drivers that show nothing when no display answers; they are taken
// only when asked for by name.
bool ShowsNothing(const char* driver) {
  const std::string name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

void Screen::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) CannotOpen();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (ShowsNothing(driver) && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    CannotOpen(std::string("no display found (only the \"") + driver + "\" video driver started)");
  }
  // The window is small and unscaled, and a frame changes a few sprites' worth of it. On X11
  // the window's surface is shared memory that the server copies from, rectangle by
  // rectangle, with no wait for the display's refresh; a GPU texture instead would have
  // the whole window drawn again on every frame, by a software OpenGL where there is no
  // GPU. Drivers without such a surface (Wayland) make one over a texture, never waiting
  // for the refresh either. The environment may still choose otherwise.
  if (std::string(driver != nullptr ? driver : "") == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window_ = SDL_CreateWindow("Nomlet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Form::kWidth,
                             Form::kHeight,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_SHOWN);
  if (window_ == nullptr) CannotOpen();
  if (SDL_GetWindowSurface(window_) == nullptr) {
    const std::string why = SDL_GetError();
    Close();
    CannotOpen(why);
  }
  frame_ = Image(Form::kWidth, Form::kHeight, Rgb(0, 0, 0));
  SDL_RaiseWindow(window_);
  Repaint();
}

void Screen::Close() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void Screen::ShowChanges(Form& form, bool always) {
  if (!IsOpen()) return;
  if (!form.Dirty() && !always) return;
  has_content_ = true;
  const std::vector<Rect> changed = form.TakeDirty();
  for (const Rect& r : changed) ComposeWindow(form, frame_, r);
  if (always) {
    Repaint();
  } else {
    Show(changed);
  }
}

void Screen::Repaint() {
  if (!IsOpen()) return;
  Show({{0, 0, frame_.Width(), frame_.Height()}});
}

void Screen::Show(const std::vector<Rect>& parts) {
  // The surface is made anew after the window changed size; asking each time is cheap.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const bool lock = SDL_MUSTLOCK(surface);
  if (lock && SDL_LockSurface(surface) != 0) return;
  shown_.clear();
  for (Rect r : parts) {
    r = Intersect(
        r, {0, 0, std::min(frame_.Width(), surface->w), std::min(frame_.Height(), surface->h)});
    if (r.Empty()) continue;
    auto* to = static_cast<Uint8*>(surface->pixels) +
               static_cast<std::ptrdiff_t>(r.y) * surface->pitch +
               static_cast<std::ptrdiff_t>(r.x) * surface->format->BytesPerPixel;
    // A plain copy of the rows when the formats agree, as they do on a 24-bit X display.
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_XRGB8888, frame_.Row(r.y) + r.x,
                      frame_.Width() * static_cast<int>(sizeof(Pixel)), surface->format->format, to,
                      surface->pitch);
    shown_.push_back({r.x, r.y, r.w, r.h});
  }
  if (lock) SDL_UnlockSurface(surface);
  if (shown_.empty()) return;
  SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
  if (observer_ != nullptr && observer_->frame_shown) observer_->frame_shown(Now(), has_content_);
}

}  // namespace plat
