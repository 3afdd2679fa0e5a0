// A real SDL game controller (SDL's virtual one) through the window's input: it always feeds
// the virtual pad; under the Keys layout its buttons and sticks hold keys and drive as they
// always did, under a twin-stick layout the D-pad, Y, the sticks and the triggers are left to
// the game while the other buttons keep their keys.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>

#include "engine/desktop/loop/SdlInput.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiSystem.h"

namespace {

class PadLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    sdl_ = std::make_unique<SdlInput>(input_, ui_);
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device_ < 0) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
    pump();
    stick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
  }
  void TearDown() override {
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    sdl_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // The window's event pump for one frame, then the frame's input.
  void pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl_->handle(e, 1.0f, 1280, 720);
    sdl_->updateSticks(0.02f);
    input_.beginFrame(0.02f);
  }
  void press(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(stick_, b, down);
    pump();
  }

  InputState input_;
  UiSystem ui_;
  std::unique_ptr<SdlInput> sdl_;
  int device_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(PadLayout, TheKeysLayoutHoldsKeysAndTheVirtualPadSeesEverything) {
  press(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_TRUE(input_.key('i'));
  EXPECT_TRUE(input_.padButton("dpup"));
  SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  pump();
  pump();
  EXPECT_NEAR(input_.padAxis("pad.lefty"), -1.0f, 1e-3f);
  EXPECT_GT(input_.axis("Vertical"), 0.9f);
}

TEST_F(PadLayout, ATwinStickLayoutLeavesTheDpadYSticksAndTriggersToTheGame) {
  input_.setPadLayout(1, 0);
  press(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  press(SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_FALSE(input_.key('i'));
  EXPECT_FALSE(input_.key('g'));
  EXPECT_TRUE(input_.padButton("dpup"));
  EXPECT_TRUE(input_.padButton("y"));
  press(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(input_.key('r')) << "the loader keeps its button";
  SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  pump();
  EXPECT_NEAR(input_.padAxis("pad.lefty"), -1.0f, 1e-3f);
  EXPECT_NEAR(input_.padAxis("pad.righttrigger"), 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(input_.axis("Vertical"), 0.0f) << "the stick does not drive";
  EXPECT_FALSE(input_.key('h')) << "the trigger does not work the extension";
}

TEST_F(PadLayout, ATriggerHeldWhenTheLayoutChangesLetsGoOfItsKey) {
  SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  pump();
  EXPECT_TRUE(input_.key('h'));
  input_.setPadLayout(2, 0);
  pump();
  pump();
  EXPECT_FALSE(input_.key('h'));
}

TEST_F(PadLayout, ARumbleWithAControllerAttachedIsPlayedWithoutErrorAndRecorded) {
  input_.rumble(0.5f, 0.1f);
  ASSERT_EQ(input_.rumbles().size(), 1u);
  EXPECT_FLOAT_EQ(input_.rumbles()[0].strength, 0.5f);
}

}  // namespace
