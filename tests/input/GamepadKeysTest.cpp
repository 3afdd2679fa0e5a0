// Every control of the machine is reachable from a gamepad: the buttons, with Back held for
// the second set, hold the same keys a keyboard player presses.
#include <gtest/gtest.h>

#include <set>

#include "engine/desktop/loop/SdlKeyMap.h"

TEST(GamepadKeys, TheTwoLayersReachEveryMachineKey) {
  std::set<int> reached = {SdlKeyMap::leftTriggerKeyCode(), SdlKeyMap::rightTriggerKeyCode()};
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    for (bool layer : {false, true}) reached.insert(SdlKeyMap::buttonKeyCode(SDL_GameControllerButton(b), layer));
  // Driving is on the left stick; these are the tool, cab and camera keys.
  const std::string keys = "12zxjliknmuoyhrftgcvbp";
  for (char k : keys) EXPECT_TRUE(reached.count(k)) << "no button holds '" << k << "'";
  EXPECT_TRUE(reached.count(304)) << "handbrake";
  EXPECT_TRUE(reached.count(303)) << "orbit lock";
}

TEST(GamepadKeys, BackIsTheLayerSwitchAndHoldsNoKey) {
  EXPECT_EQ(SdlKeyMap::buttonKeyCode(SDL_CONTROLLER_BUTTON_BACK, false), 0);
  EXPECT_EQ(SdlKeyMap::buttonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_UP, false), 'i');
  EXPECT_EQ(SdlKeyMap::buttonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_UP, true), 'n');
  // Buttons without a second key keep their first one.
  EXPECT_EQ(SdlKeyMap::buttonKeyCode(SDL_CONTROLLER_BUTTON_LEFTSTICK, true), 304);
}
