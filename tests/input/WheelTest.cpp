// The mouse wheel through the window's input: each notch brings a tenth of "Mouse ScrollWheel"
// for the next frame only; what the wheel (or the driver) cannot mean is bounded or dropped.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <limits>

#include "engine/desktop/loop/SdlInput.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiSystem.h"

namespace {

SDL_Event wheelEvent(float preciseY) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = int(preciseY);
  e.wheel.preciseY = preciseY;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

TEST(Wheel, NotchesFeedTheZoomAxisForOneFrame) {
  InputState input;
  UiSystem ui;
  SdlInput sdl(input, ui);
  sdl.handle(wheelEvent(1.0f), 1.0f, 1280, 720);
  sdl.handle(wheelEvent(1.5f), 1.0f, 1280, 720);  // a smooth wheel's part notches add up
  input.beginFrame(0.02f);
  EXPECT_NEAR(input.axis("Mouse ScrollWheel"), 0.25f, 1e-6f);
  input.beginFrame(0.02f);
  EXPECT_EQ(input.axis("Mouse ScrollWheel"), 0.0f);
  sdl.handle(wheelEvent(-2.0f), 1.0f, 1280, 720);
  input.beginFrame(0.02f);
  EXPECT_NEAR(input.axis("Mouse ScrollWheel"), -0.2f, 1e-6f) << "towards the player: out";
}

TEST(Wheel, AWildOrNonFiniteAmountIsBoundedOrDropped) {
  InputState input;
  input.wheel(1e9f);
  input.beginFrame(0.02f);
  EXPECT_NEAR(input.axis("Mouse ScrollWheel"), InputState::MaxWheel * InputState::WheelStep, 1e-4f);
  input.wheel(std::numeric_limits<float>::quiet_NaN());
  input.wheel(-std::numeric_limits<float>::infinity());
  input.beginFrame(0.02f);
  EXPECT_EQ(input.axis("Mouse ScrollWheel"), 0.0f);
}

}  // namespace
