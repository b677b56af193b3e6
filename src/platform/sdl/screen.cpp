#include "platform/sdl/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "platform/compose.h"
#include "platform/platform.h"
#include "platform/scale.h"
#include "platform/sdl/window_modes.h"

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

// The scale for the display the window opens on; see ChooseScale.
int ScaleForDisplay(int display) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {};
  return ChooseScale(Form::kWidth, Form::kHeight, usable.w, usable.h, SDL_getenv("NOMLET_SCALE"));
}

}  // namespace

void Screen::Open() {
  // The game reads keys, never typed text, yet SDL opens the X input method, which reads
  // and parses the locale's whole table of compose sequences (a quarter of the start-up's
  // work). An empty table in its place changes none of the game's keys. Set for this process
  // only, before the display is opened.
  setenv("XCOMPOSEFILE", "/dev/null", 1);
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
  const int scale = ScaleForDisplay(0);
  window_ = SDL_CreateWindow("Nomlet", SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                             SDL_WINDOWPOS_CENTERED_DISPLAY(0), Form::kWidth * scale,
                             Form::kHeight * scale,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_SHOWN);
  if (window_ == nullptr) CannotOpen();
  LetDragMove(window_);
  if (SDL_GetWindowSurface(window_) == nullptr) {
    const std::string why = SDL_GetError();
    Close();
    CannotOpen(why);
  }
  frame_ = Image(Form::kWidth, Form::kHeight, Rgb(0, 0, 0));
  scaled_ = Image();
  area_w_ = area_h_ = -1;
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
  // On a surface of another size (full screen, or the window again) the frame is placed
  // anew on black, and shown whole.
  const bool placed = surface->w != area_w_ || surface->h != area_h_;
  if (placed) {
    area_w_ = surface->w;
    area_h_ = surface->h;
    place_ = PlaceFrame(frame_.Width(), frame_.Height(), area_w_, area_h_);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  const bool lock = SDL_MUSTLOCK(surface);
  if (lock && SDL_LockSurface(surface) != 0) return;
  shown_.clear();
  const int n = place_.scale;
  const Rect fits{0, 0, std::min(frame_.Width(), (surface->w - place_.x) / n),
                  std::min(frame_.Height(), (surface->h - place_.y) / n)};
  const auto show = [&](const Rect& part) {
    const Rect r = Intersect(part, fits);
    if (!r.Empty()) shown_.push_back(Copy(r, surface));
  };
  if (placed) {
    show({0, 0, frame_.Width(), frame_.Height()});
  } else {
    for (const Rect& part : parts) show(part);
  }
  if (lock) SDL_UnlockSurface(surface);
  if (placed) {
    SDL_UpdateWindowSurface(window_);
  } else if (!shown_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
  } else {
    return;
  }
  if (observer_ != nullptr && observer_->frame_shown) observer_->frame_shown(Now(), has_content_);
}

SDL_Rect Screen::Copy(Rect r, SDL_Surface* surface) {
  const int n = place_.scale;
  const int format = surface->format->format;
  // The frame's top left corner on the surface.
  auto* origin = static_cast<Uint8*>(surface->pixels) +
                 static_cast<std::ptrdiff_t>(place_.y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(place_.x) * surface->format->BytesPerPixel;
  auto* to = origin + static_cast<std::ptrdiff_t>(r.y) * n * surface->pitch +
             static_cast<std::ptrdiff_t>(r.x) * n * surface->format->BytesPerPixel;
  if (n == 1) {
    // A plain copy of the rows when the formats agree, as they do on a 24-bit X display.
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_XRGB8888, frame_.Row(r.y) + r.x,
                      frame_.Width() * static_cast<int>(sizeof(Pixel)), format, to, surface->pitch);
  } else if (format == SDL_PIXELFORMAT_XRGB8888) {
    ScaleUp(frame_.Row(0), frame_.Width(), r, n, reinterpret_cast<Pixel*>(origin),
            surface->pitch / static_cast<int>(sizeof(Pixel)));
  } else {
    if (scaled_.Width() != frame_.Width() * n) {
      scaled_ = Image(frame_.Width() * n, frame_.Height() * n);
    }
    const Rect big = ScaleUp(frame_, r, n, scaled_);
    SDL_ConvertPixels(big.w, big.h, SDL_PIXELFORMAT_XRGB8888, scaled_.Row(big.y) + big.x,
                      scaled_.Width() * static_cast<int>(sizeof(Pixel)), format, to,
                      surface->pitch);
  }
  return {place_.x + r.x * n, place_.y + r.y * n, r.w * n, r.h * n};
}

}  // namespace plat
