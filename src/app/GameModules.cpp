/*
 * Builds the modules, lends them to the engine and routes the driver's clicks and pointer events
 * into the UI. Parts keeps ownership while the engine gets raw pointers, so the engine must
 * outlive this object. The hooks set by connect also hold raw pointers and must not be called once
 * it is gone.
 */
#include "app/GameModules.h"

#include "engine/audio/AudioModule.h"
#include "engine/driver/Driver.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "platform/SceneObject.h"

struct GameModules::Parts {
  std::unique_ptr<physics::PhysicsModule> physics;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<AudioModule> audio;
};

GameModules::GameModules(Engine& engine) : parts_(std::make_unique<Parts>()), engine_(engine) {
  parts_->physics = std::make_unique<physics::PhysicsModule>();
  parts_->ui = std::make_unique<UiSystem>();
  engine.addModule(parts_->ui.get());
  parts_->audio = std::make_unique<AudioModule>(engine.config().assetsDir);
  engine.addModule(parts_->audio.get());  // the window opens the sound device
}

// Runs before parts_ is freed, so the engine lets go of each pointer while the module still
// exists.
GameModules::~GameModules() {
  if (parts_->audio) engine_.removeModule(parts_->audio.get());
  if (parts_->ui) engine_.removeModule(parts_->ui.get());
}

void GameModules::connect(Driver& driver) {
  UiSystem* ui = parts_->ui.get();
  Engine* engine = &engine_;
  driver.clickElement = [ui, engine](const std::string& path, std::string& error) {
    SceneObject* o = SceneObject::findByPath(path);
    Vec2 centre;
    if (!o || !ui->centreOf(*o, centre)) {
      error = path + " is not a visible UI element";
      return false;
    }
    // A player's tap: down in one frame, up in the next.
    ui->pointer({0, PointerPhase::Down, centre});
    // The press needs a frame of its own before the release; a click thus moves the game on by
    // 0.04 s in total.
    engine->frame(0.02f);
    ui->pointer({0, PointerPhase::Up, centre});
    engine->frame(0.02f);
    return true;
  };
  driver.pointerEvent = [ui](float x, float y, const std::string& phase) {
    // Any phase other than "down" or "drag" counts as a release.
    const PointerPhase p = phase == "down"   ? PointerPhase::Down
                           : phase == "drag" ? PointerPhase::Drag
                                             : PointerPhase::Up;
    ui->pointer({0, p, {x, y}});
  };
}
