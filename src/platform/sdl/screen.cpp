#include "platform/sdl/screen.h"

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
  // Presenting must never wait for the display's refresh: the game's tick is 10 ms. The
  // window is small and unscaled, so plain copies to the window system draw it for the
  // least work, where a software OpenGL would redraw every pixel on each frame. The
  // environment may still choose another driver.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("Nomlet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Form::kWidth,
                             Form::kHeight,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_SHOWN);
  if (window_ == nullptr) CannotOpen();
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ == nullptr) CannotOpen();
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                               Form::kWidth, Form::kHeight);
  if (texture_ == nullptr) CannotOpen();
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  frame_ = Image(Form::kWidth, Form::kHeight, Rgb(0, 0, 0));
  Upload({0, 0, Form::kWidth, Form::kHeight});
  SDL_RaiseWindow(window_);
  Repaint();
}

void Screen::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void Screen::ShowChanges(Form& form, bool always) {
  if (!IsOpen()) return;
  if (!form.Dirty() && !always) return;
  has_content_ = true;
  for (const Rect& r : form.TakeDirty()) {
    ComposeWindow(form, frame_, r);
    Upload(r);
  }
  Repaint();
}

void Screen::Repaint() {
  if (!IsOpen()) return;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  if (observer_ != nullptr && observer_->frame_shown) observer_->frame_shown(Now(), has_content_);
}

void Screen::Upload(Rect r) {
  r = Intersect(r, {0, 0, frame_.Width(), frame_.Height()});
  if (r.Empty()) return;
  const SDL_Rect area{r.x, r.y, r.w, r.h};
  SDL_UpdateTexture(texture_, &area, frame_.Row(r.y) + r.x,
                    frame_.Width() * static_cast<int>(sizeof(Pixel)));
}

}  // namespace plat
