/*
 * Runs the real engine without a player: the constructor prepares a private data folder, the
 * component registry and the store, then builds the engine on them. Tests load a scene, set inputs
 * and step frames by hand; time moves only when frames are run. Log, ad bridge, registry and store
 * are shared by the whole process, so leftovers are drained at the start and the store is closed
 * at the end.
 */
#include "support/TestGame.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/input/InputState.h"
#include "engine/runtime/SceneDirector.h"
#include "engine/store/PrefsStoreBackend.h"
#include "platform/AdBridge.h"
#include "platform/App.h"
#include "platform/Button.h"
#include "platform/Log.h"

namespace {
// The process id keeps parallel test processes apart and the counter keeps games within one
// process apart. The folder is emptied first because an earlier process may have had the same id.
std::filesystem::path freshFolder() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("backhoe-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TestGame::TestGame(std::initializer_list<RegisterFn> areas, EngineConfig config) : dataDir_(freshFolder()) {
  Log::setEcho(false);
  Log::drain();
  AdBridge::drain();
  App::drainOpened();
  registerEngineComponents(Registry::instance());
  for (RegisterFn f : areas) f(Registry::instance());
  PrefsStore::open(dataDir_);
  if (config.assetsDir.empty()) config.assetsDir = BACKHOE_BUILD_ASSETS;
  // Replaces any data folder the caller put in the config, whereas the assets folder above is
  // filled in only when empty.
  config.dataDir = dataDir_.string();
  engine_ = std::make_unique<Engine>(std::move(config));
}

TestGame::~TestGame() {
  // The engine goes first, while the store it was built on is still open; the folder is removed
  // last.
  engine_.reset();
  PrefsStore::close();
  std::error_code ec;
  // The error_code overload reports failure without throwing, which matters in a destructor.
  std::filesystem::remove_all(dataDir_, ec);
}

std::string TestGame::fixturePath(const std::string& fixture) {
  if (!fixture.empty() && fixture[0] == '/') return fixture;
  return std::string(BACKHOE_SOURCE_DIR) + "/tests/fixtures/" + fixture;
}

std::string TestGame::tryLoadFile(const std::string& fixture) {
  return engine_->scenes().loadNow(fixturePath(fixture), true);
}

// ASSERT_EQ only returns from this function: the failure is recorded, but the calling test carries
// on.
void TestGame::loadFile(const std::string& fixture) {
  const std::string error = tryLoadFile(fixture);
  ASSERT_EQ(error, "") << "fixture " << fixture << " did not load";
}

std::string TestGame::tryLoadJson(const std::string& sceneJson) {
  const auto path = dataDir_ / "inline-scene.json";
  // The temporary stream is closed at the end of this statement, so the text is fully written
  // before the scene is loaded.
  std::ofstream(path) << sceneJson;
  return engine_->scenes().loadNow(path.string(), true);
}

void TestGame::loadJson(const std::string& sceneJson) {
  const std::string error = tryLoadJson(sceneJson);
  ASSERT_EQ(error, "") << "inline scene did not load";
}

void TestGame::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->frame(dt);
}

void TestGame::seconds(double s, float dt) {
  // Counts frames rather than summing floats, so 2 s at 0.02 s is exactly 100 frames.
  const long n = std::lround(s / dt);
  for (long i = 0; i < n; ++i) engine_->frame(dt);
}

// A missing object is recorded as a failure, yet a reference must be returned, so an empty
// substitute is created once and reused.
SceneObject& TestGame::object(const std::string& path) {
  SceneObject* o = SceneObject::findByPath(path);
  if (!o) {
    ADD_FAILURE() << "no object at " << path;
    static SceneObject* dummy = nullptr;
    if (!dummy) dummy = &SceneObject::create("missing-object");
    return *dummy;
  }
  return *o;
}

void TestGame::key(int code, bool down) { engine_->input().setKey(InputState::Source::Driver, code, down); }

// The frame between press and release lets the engine see the key down.
void TestGame::tap(int code) {
  key(code, true);
  frames(1);
  key(code, false);
  frames(1);
}

void TestGame::axis(const std::string& name, std::optional<float> value) { engine_->input().overrideAxis(name, value); }

// Time moves on by two frames, one on either side of the click.
void TestGame::click(const std::string& buttonPath) {
  Button* b = object(buttonPath).getComponent<Button>();
  if (!b) {
    ADD_FAILURE() << "no Button on " << buttonPath;
    return;
  }
  frames(1);
  b->click();
  frames(1);
}

namespace {
// Calls the hook on the volume's components, skipping those that are disabled or inactive.
template <class Hook>
void notify(SceneObject& volume, Hook hook) {
  for (const auto& c : volume.components())
    if (c->isActiveAndEnabled()) hook(*c);
}
}  // namespace

// The notice goes one way: components on `volume` are told about `other`, not the reverse.
void TestGame::triggerEnter(const std::string& volume, const std::string& other) {
  SceneObject& o = object(other);
  notify(object(volume), [&](Component& c) { c.onTriggerEnter(o); });
}

void TestGame::triggerStay(const std::string& volume, const std::string& other) {
  SceneObject& o = object(other);
  notify(object(volume), [&](Component& c) { c.onTriggerStay(o); });
}

void TestGame::triggerExit(const std::string& volume, const std::string& other) {
  SceneObject& o = object(other);
  notify(object(volume), [&](Component& c) { c.onTriggerExit(o); });
}

// Moves new lines from the shared log into this game's own list, so lines drained directly through
// Log::drain() will be missing here.
const std::vector<std::string>& TestGame::log() {
  for (auto& l : Log::drain()) log_.push_back(std::move(l));
  return log_;
}

bool TestGame::logged(const std::string& text) {
  const auto& lines = log();
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

const std::vector<std::string>& TestGame::ads() {
  for (auto& a : AdBridge::drain()) ads_.push_back(std::move(a));
  return ads_;
}

// Collects pending entries first; otherwise they would turn up in the next log() or ads() call.
void TestGame::clearLog() {
  log();
  ads();
  log_.clear();
  ads_.clear();
}
