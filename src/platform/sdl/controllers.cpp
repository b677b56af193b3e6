/*
 * Turns SDL's game-controller events into the pads' arrow state and into key-downs.
 * HandleControllerEvent opens a controller when its added event comes and closes it when it is
 * removed. Button and axis events pass through ButtonOf and AxisOf into PadArrows, keyed by the
 * controller's instance id. A button press also returns the key code PadKeyDown gives for it.
 * OpenControllers must have started the subsystem for any of these events to come.
 */
#include "platform/sdl/controllers.h"

namespace plat {
namespace {

// Maps SDL's buttons to the pad's own; shoulders, sticks' clicks and any other button become
// Other.
PadButton ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::Other;
  }
}

// Only the left stick's two axes are named; the right stick and the triggers come out as Other.
PadAxis AxisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    default:
      return PadAxis::Other;
  }
}

}  // namespace

void OpenControllers() {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void CloseControllers() {
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<int> HandleControllerEvent(const SDL_Event& e, PadArrows& arrows) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is the device's index here; its events carry the instance id from now on.
      SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // The pad's state is dropped whether or not a controller is open under this id.
      arrows.Remove(e.cdevice.which);
      // Null when nothing is open under the id, for instance when the open on arrival failed; then
      // nothing is closed.
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
        SDL_GameControllerClose(pad);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const PadButton button = ButtonOf(e.cbutton.button);
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      arrows.Button(e.cbutton.which, button, down);
      // Only a press yields a key; a release just updates `arrows`.
      if (down) return PadKeyDown(button);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      arrows.Axis(e.caxis.which, AxisOf(e.caxis.axis), e.caxis.value);
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace plat
