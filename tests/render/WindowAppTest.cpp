/*
 * Runs the real window loop against a fixture scene and feeds it made-up SDL events, then looks at
 * what reached the input, the sound, the UI and the disk. Each test passes run() a step function
 * that is called with a frame number before each frame; it pushes events in one frame and reads
 * their effect a frame or more later, once the loop has had time to take them from SDL's queue.
 * Results are kept in locals and checked after the loop has returned. The engine and the audio
 * module are made anew for each test.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/desktop/ImageFile.h"
#include "engine/desktop/loop/WindowApp.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/ui/UiSystem.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace {

// The whole windowed loop on SDL's offscreen driver; each test scripts it frame by frame.
class WindowAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // The last argument 0 keeps a driver already chosen in the environment. Both variables must be
    // set before SDL starts the subsystem that reads them.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a device without a sound card
    // Skipping here leaves engine_ null, which is why TearDown looks at it first.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    registerEngineComponents(Registry::instance());
    EngineConfig config;
    config.assetsDir = BACKHOE_TEST_ASSETS;
    // A folder of this process's own: the tests run side by side and count their screenshots.
    config.dataDir = ::testing::TempDir() + "window_app-" + std::to_string(::getpid());
    config.headless = false;
    engine_ = std::make_unique<Engine>(config);
    audio_ = std::make_unique<AudioModule>(BACKHOE_TEST_ASSETS);
    engine_->addModule(audio_.get());
    // loadNow returns an error text; an empty one means that the scene is in.
    ASSERT_EQ(engine_->scenes().loadNow(std::string(RENDER_FIXTURES) + "/scene.json", true), "");
  }
  void TearDown() override {
    if (!engine_) return;
    // A copy, because the folder is removed after the engine that holds the config is gone.
    const std::string dataDir = engine_->config().dataDir;
    // The engine was given a bare pointer to the module, so it has to let go of it before the
    // module is freed.
    engine_->removeModule(audio_.get());
    audio_.reset();
    engine_.reset();
    std::filesystem::remove_all(dataDir);
  }

  // Runs the window; `step(frame)` runs before each frame and returns false to stop.
  int run(const std::function<bool(int)>& step) {
    WindowOptions options;
    // Without waiting for the display, the scripted frames run as fast as they can.
    options.vsync = false;
    int frame = 0;
    WindowHooks hooks;
    // The number handed to step starts at 0 and grows by one per call; the hook refers to locals
    // here, which outlive the loop.
    hooks.beforeFrame = [&] { return step(frame++); };
    return runWindowed(options, *engine_, hooks);
  }

  // Goes through SDL's queue rather than into Input, so the loop's own event handling is tested
  // too. The scan code stays zero: just the key symbol and the modifiers are filled in.
  static void pushKey(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<AudioModule> audio_;
};

TEST_F(WindowAppTest, KeyboardKeysReachTheInputFacadeWithTheirClassicCodes) {
  bool heldW = false, heldShift = false, heldUp = false, released = false;
  const int code = run([&](int frame) {
    if (frame == 1) {
      pushKey(SDLK_w, true);
      pushKey(SDLK_LSHIFT, true);
      pushKey(SDLK_UP, true);
    }
    // Two frames after the press, and w is then let go while the other two keys stay down.
    if (frame == 3) {
      heldW = Input::getKey('w');
      heldShift = Input::getKey(KeyCode::LeftShift);
      heldUp = Input::getKey(KeyCode::UpArrow);
      pushKey(SDLK_w, false);
    }
    if (frame == 5) released = !Input::getKey('w');
    return frame < 6;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(heldW);
  EXPECT_TRUE(heldShift);
  EXPECT_TRUE(heldUp);
  EXPECT_TRUE(released);
}

// The step would go on for 100 frames, so a last frame below 10 shows that the quit event ended
// the loop, and the code 0 that it counts as a normal end.
TEST_F(WindowAppTest, ClosingTheWindowEndsTheLoopCleanly) {
  int frames = 0;
  const int code = run([&](int frame) {
    frames = frame;
    if (frame == 2) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return frame < 100;
  });
  EXPECT_EQ(code, 0);
  EXPECT_LT(frames, 10);
}

TEST_F(WindowAppTest, LosingFocusPausesTheSoundAndLetsGoOfKeys) {
  // Each flag starts at the opposite of what is expected, so a step that never ran fails the test.
  bool pausedWhileAway = false, heldWhileAway = true, pausedAfter = true;
  run([&](int frame) {
    // The loop makes the window itself; the hook finds it as the one whose GL context is current,
    // and the focus events need its id.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (frame == 1) pushKey(SDLK_a, true);
    if (frame == 2) {
      SDL_Event lost{};
      lost.type = SDL_WINDOWEVENT;
      lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      lost.window.windowID = SDL_GetWindowID(window);
      SDL_PushEvent(&lost);
    }
    if (frame == 4) {
      pausedWhileAway = audio_->focusPaused();
      // No key-up for a was ever pushed, so the key can only have been let go by the loss of
      // focus.
      heldWhileAway = Input::getKey('a');
      SDL_Event gained{};
      gained.type = SDL_WINDOWEVENT;
      gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      gained.window.windowID = SDL_GetWindowID(window);
      SDL_PushEvent(&gained);
    }
    if (frame == 6) pausedAfter = audio_->focusPaused();
    return frame < 7;
  });
  EXPECT_TRUE(pausedWhileAway);
  EXPECT_FALSE(heldWhileAway);
  EXPECT_FALSE(pausedAfter);
}

TEST_F(WindowAppTest, UnpluggingTheGamepadInUsePausesTheSound) {
  // The offscreen window never has the keyboard focus; let the pad speak anyway.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  int device = -1;
  bool buttonHeld = false, stickDrives = false, pausedAfterUnplug = false;
  run([&](int frame) {
    if (frame == 1) {
      device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
      // Ends the loop at once; the negative device then turns the test into a skip below.
      if (device < 0) return false;
    }
    if (frame == 3) {
      // SDL finds a stick by instance id only once it has been opened, so the loop gets two frames
      // to notice the new pad and open it.
      SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
      SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
      // SDL's stick axis is negative when pushed up, while the game's Vertical axis is expected to
      // be positive: -32767 must read as more than 0.9.
      SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    }
    if (frame == 6) {
      buttonHeld = Input::getKey('r');
      stickDrives = Input::getAxis("Vertical") > 0.9f;
      // Detached with the button still down and the stick still pushed; the check after the loop
      // wants r released all the same.
      SDL_JoystickDetachVirtual(device);
    }
    if (frame == 8) pausedAfterUnplug = audio_->focusPaused();
    return frame < 9;
  });
  if (device < 0) GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
  EXPECT_TRUE(buttonHeld);
  EXPECT_TRUE(stickDrives);
  EXPECT_TRUE(pausedAfterUnplug);
  EXPECT_FALSE(Input::getKey('r'));
}

TEST_F(WindowAppTest, F12SavesAScreenshotIntoTheDataFolder) {
  const std::filesystem::path folder = engine_->config().dataDir + "/screenshots";
  // Starts from no folder at all, so that the pictures counted below come from this run.
  std::filesystem::remove_all(folder);
  std::string driverShot;
  run([&](int frame) {
    if (frame == 2) pushKey(SDLK_F12, true);
    if (frame == 3) {
      // Saved outside the screenshots folder, so it doesn't add to the count of F12 pictures.
      driverShot = ::testing::TempDir() + "driver_shot-" + std::to_string(::getpid()) + ".png";
      std::string error;
      EXPECT_TRUE(saveScreenshot(driverShot, error)) << error;
    }
    return frame < 4;
  });
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(ImageFile::load(entry.path().string(), rgba, w, h, error)) << error;
    EXPECT_EQ(w, 1280);
    ++pictures;
  }
  EXPECT_EQ(pictures, 1);
  EXPECT_TRUE(std::filesystem::exists(driverShot));
  std::string error;
  EXPECT_FALSE(saveScreenshot(driverShot, error));  // the window is closed now
  EXPECT_EQ(error, "screenshots need the windowed game");
}

TEST_F(WindowAppTest, AClickWithTheMouseReachesTheUi) {
  // The waypoint's marker is drawn; a mouse press on the badge (a picture without handler)
  // and one on empty sky go to the UI, which takes the first and lets the view have the
  // second.
  bool badgePressed = false, skyIsView = false;
  run([&](int frame) {
    auto press = [](int x, int y, bool down) {
      SDL_Event e{};
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    };
    if (frame == 1) press(100, 100, true);
    if (frame == 3) {
      // Asked while the button is still down, since pressed(0) is about the press being held. The
      // release follows, so the next press starts afresh.
      badgePressed = UiSystem::current()->input().pressed(0) != nullptr;
      press(100, 100, false);
    }
    if (frame == 4) press(640, 200, true);
    if (frame == 6) {
      // A null press alone could also mean that the click was lost; the held pointer shows that it
      // did arrive.
      skyIsView = UiSystem::current()->input().pressed(0) == nullptr && Input::pointerHeld();
      press(640, 200, false);
    }
    return frame < 7;
  });
  EXPECT_TRUE(badgePressed);
  EXPECT_TRUE(skyIsView);
}

}  // namespace
