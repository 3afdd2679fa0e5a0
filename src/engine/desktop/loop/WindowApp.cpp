/*
 * Runs the game in a window: it opens the window, lends the engine the modules it lacks, then
 * loops over events, input, one engine frame and a buffer swap until something asks to quit.
 * Device events reach the loop through callbacks that set local flags, which the loop reads to
 * stop or to pause the sound. The order of the locals in runWindowed matters, since they are torn
 * down in reverse: input first, then the modules, then the window they draw into. Screenshots go
 * through the current RenderModule and fail with a reason when there is none.
 */
#include "engine/desktop/loop/WindowApp.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/desktop/GlWindow.h"
#include "engine/desktop/loop/SdlInput.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "platform/App.h"
#include "platform/Log.h"

namespace {

// Where F12 puts its pictures: <data folder>/screenshots/backhoe-YYYYMMDD-HHMMSS.png.
std::string screenshotPath(const std::string& dataDir) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  const std::filesystem::path folder = std::filesystem::path(dataDir.empty() ? "." : dataDir) / "screenshots";
  // With an error code the call does not throw; if the folder cannot be made, the failure shows
  // when the picture is written.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return (folder / ("backhoe-" + std::string(stamp) + ".png")).string();
}

// The modules the window adds, and takes out again when it closes.
struct Modules {
  Engine& engine;
  // Set only when plugIn had to create the module; ui and audio below point to the one in use,
  // owned or borrowed.
  std::unique_ptr<UiSystem> ownUi;
  std::unique_ptr<AudioModule> ownAudio;
  UiSystem* ui = nullptr;
  AudioModule* audio = nullptr;
  std::unique_ptr<RenderModule> render;

  explicit Modules(Engine& e) : engine(e) {}
  ~Modules() {
    // Runs before the owning pointers free the modules, so the engine is not left with a dangling
    // pointer. Borrowed modules stay plugged in.
    if (render) engine.removeModule(render.get());
    if (ownAudio) engine.removeModule(ownAudio.get());
    if (ownUi) engine.removeModule(ownUi.get());
  }

  // Reuses a UI or audio module that already exists and creates the others. The renderer is only
  // built here: the caller must initialise it first and then add it to the engine.
  void plugIn(GlWindow& window) {
    ui = UiSystem::current();
    if (!ui) {
      ownUi = std::make_unique<UiSystem>();
      ui = ownUi.get();
      engine.addModule(ui);
    }
    audio = AudioModule::current();
    if (!audio) {
      ownAudio = std::make_unique<AudioModule>(engine.config().assetsDir);
      audio = ownAudio.get();
      engine.addModule(audio);
    }
    if (!audio->hasDevice()) audio->openDevice();
    render = std::make_unique<RenderModule>(window, engine.config().assetsDir);
  }
};

}  // namespace

bool saveScreenshot(const std::string& path, std::string& error) {
  RenderModule* render = RenderModule::current();
  if (!render) {
    error = "screenshots need the windowed game";
    return false;
  }
  return render->saveScreenshot(path, error);
}

// For callers with nowhere to show the reason: it goes to the log.
bool saveScreenshot(const std::string& path) {
  std::string error;
  if (saveScreenshot(path, error)) return true;
  Log::line("screenshot not saved: " + error);
  return false;
}

int runWindowed(const WindowOptions& options, Engine& engine, const WindowHooks& hooks) {
  const auto opening = std::chrono::steady_clock::now();
  GlWindow window;
  std::string error;
  if (!window.open(options, error)) {
    std::fprintf(stderr, "backhoe: %s\n", error.c_str());
    Log::line(error);
    return 1;
  }
  Modules modules(engine);
  modules.plugIn(window);
  if (!modules.render->init(error)) {
    std::fprintf(stderr, "backhoe: the renderer cannot start: %s\n", error.c_str());
    Log::line("the renderer cannot start: " + error);
    return 1;
  }
  engine.addModule(modules.render.get());

  // The callbacks below hold references to these flags, so they are declared before input and
  // outlive it.
  bool quit = false, unfocused = false, padLost = false;
  SdlInput input(engine.input(), *modules.ui);
  input.onQuit = [&] { quit = true; };
  input.onToggleFullscreen = [&] { window.toggleFullscreen(); };
  input.onScreenshot = [&] {
    const std::string path = screenshotPath(engine.config().dataDir);
    if (saveScreenshot(path)) Log::line("screenshot saved to " + path);
  };
  input.onFocus = [&](bool focused) { unfocused = !focused; };
  input.onGamepad = [&](bool connected) { padLost = !connected; };

  // Taken after the setup, so the first frame's dt does not include the time spent opening.
  auto last = std::chrono::steady_clock::now();
  bool neverSleeps = false, shown = false;
  while (!quit && !App::quitRequested()) {
    // Read again on every pass, since the window can be resized or change its pixel density. A
    // 2560-pixel drawable in a 1280-wide window gives a scale of 2; a width of 0 falls back to 1.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window.sdlWindow(), &windowW, &windowH);
    const int w = window.drawableWidth(), h = window.drawableHeight();
    const float windowScale = windowW > 0 ? float(w) / float(windowW) : 1.0f;
    for (SDL_Event e; SDL_PollEvent(&e);) {
      // Any key or click on the keyboard side wakes the sound a lost gamepad paused.
      if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN) padLost = false;
      input.handle(e, windowScale, w, h);
    }
    // Checked after the events, so a quit among them stops the loop without another frame.
    if (quit || (hooks.beforeFrame && !hooks.beforeFrame())) break;
    const auto now = std::chrono::steady_clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    input.updateSticks(dt);
    // Worked out anew each frame: sound resumes only when the window has focus and no lost gamepad
    // is pending.
    modules.audio->setFocusPaused(unfocused || padLost);
    // SDL is called only when the wish changes.
    if (App::screenNeverSleeps() != neverSleeps) {
      neverSleeps = App::screenNeverSleeps();
      if (neverSleeps)
        SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
    }
    // Must come before the frame, so the UI works with the size being drawn.
    modules.ui->setScreenSize(w, h);
    engine.frame(dt);
    window.swap();
    if (!shown) {
      shown = true;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - opening);
      Log::line("first frame shown " + std::to_string(ms.count()) + " ms after the window began to open");
    }
  }
  return 0;
}
