// The real backend's controller events, from a virtual controller that SDL drives like a
// plugged-in one: plugged in while running, buttons as key-downs, the directional pad and
// the left stick as arrows, and unplugged.
#include "platform/sdl/controllers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "support/virtual_pad.h"

namespace {

class Controllers : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // no window to have the focus
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    plat::OpenControllers();
  }
  void TearDown() override {
    plat::CloseControllers();
    SDL_Quit();
  }

  // Plugs in a controller with every button and axis; returns its joystick.
  SDL_Joystick* PlugIn() {
    const int index = nomlet::testing::AttachVirtualPad();
    EXPECT_GE(index, 0) << SDL_GetError();
    if (index < 0) return nullptr;
    device_ = index;
    id_ = SDL_JoystickGetDeviceInstanceID(index);
    // Its arrival is an event like any other; the handler opens it.
    Pump();
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(id_);
    EXPECT_NE(pad, nullptr) << "not opened when plugged in";
    return pad != nullptr ? SDL_GameControllerGetJoystick(pad) : nullptr;
  }

  // Handles the events that came; returns the key-downs they stand for.
  std::vector<int> Pump() {
    std::vector<int> keys;
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (const auto key = plat::HandleControllerEvent(e, arrows_)) keys.push_back(*key);
    }
    return keys;
  }

  std::vector<int> Button(SDL_Joystick* js, SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(js, button, down ? SDL_PRESSED : SDL_RELEASED);
    return Pump();
  }

  plat::PadArrows arrows_;
  int device_ = -1;
  SDL_JoystickID id_ = -1;
};

TEST_F(Controllers, ButtonsStickAndPadWorkFromThePlugToTheUnplug) {
  SDL_Joystick* js = PlugIn();
  ASSERT_NE(js, nullptr);
  using Keys = std::vector<int>;
  EXPECT_EQ(Button(js, SDL_CONTROLLER_BUTTON_BACK, true), Keys{'I'});
  EXPECT_EQ(Button(js, SDL_CONTROLLER_BUTTON_BACK, false), Keys{});
  EXPECT_EQ(Button(js, SDL_CONTROLLER_BUTTON_BACK, true), Keys{'I'});  // each press counts
  EXPECT_EQ(Button(js, SDL_CONTROLLER_BUTTON_BACK, false), Keys{});
  EXPECT_EQ(Button(js, SDL_CONTROLLER_BUTTON_START, true), Keys{'1'});
  EXPECT_EQ(Button(js, SDL_CONTROLLER_BUTTON_START, false), Keys{});
  EXPECT_EQ(Button(js, SDL_CONTROLLER_BUTTON_A, true), Keys{});

  EXPECT_EQ(Button(js, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), Keys{});
  EXPECT_LT(arrows_.Query(plat::VK_LEFT), 0);
  Button(js, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(arrows_.Query(plat::VK_LEFT), 0);

  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the other stick: nothing
  Pump();
  EXPECT_LT(arrows_.Query(plat::VK_UP), 0);
  EXPECT_EQ(arrows_.Query(plat::VK_RIGHT), 0);
  EXPECT_EQ(arrows_.Query(plat::VK_DOWN), 0);

  // Unplugged with the stick up: the arrow is let go.
  ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0) << SDL_GetError();
  Pump();
  EXPECT_EQ(arrows_.Query(plat::VK_UP), 0);
  EXPECT_EQ(SDL_GameControllerFromInstanceID(id_), nullptr) << "not closed when unplugged";
}

}  // namespace
