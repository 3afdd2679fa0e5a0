/*
 * Switches scenes, keeps the build order and copies objects. load() and loadFile() only note a
 * request, which endOfFrame() carries out once the frame's updates are over; loadAsync() reads and
 * parses on a worker thread but leaves the building to the main thread. These routes meet in
 * activate(), which builds the new scene before it destroys the old one, so a broken file leaves
 * the current scene running. Copies take the same loader: an object is written out as scene JSON
 * and built again from that.
 */
#include "engine/runtime/SceneDirector.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineModule.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

using nlohmann::json;

// A background load: the worker reads and parses; the main thread builds on activation.
class SceneDirector::Async : public AsyncLoad {
 public:
  // The thread starts in the body and not in the initializer list: worker_ is declared before the
  // mutex and flags the thread uses, which would not exist yet. The worker shares only abandoned_
  // and the fields under mutex_; allowed_ and done_ are plain bools and belong to the main thread.
  Async(std::string name, std::string path, double minimumSeconds) : name_(std::move(name)) {
    worker_ = std::thread([this, path, minimumSeconds] {
      const auto start = std::chrono::steady_clock::now();
      json doc;
      std::string error;
      // The result is not tested here. parsed_ is set after a failed read too, and endOfFrame()
      // tells the two apart by the error text.
      SceneLoader::readJson(path, doc, error);
      // A fast read is held back to the minimum: with 2 s asked for and 0.3 s spent, the worker
      // waits 1.7 s more. Short naps let it notice abandoned_ soon.
      const auto until = start + std::chrono::duration<double>(minimumSeconds);
      while (std::chrono::steady_clock::now() < until && !abandoned_)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::lock_guard<std::mutex> lock(mutex_);
      doc_ = std::move(doc);
      error_ = std::move(error);
      parsed_ = true;
      parsedSignal_.notify_all();
    });
  }
  // Destroying a thread that is still joinable would end the program. abandoned_ cuts short only
  // the minimum wait, so a read under way is waited for.
  ~Async() override {
    abandoned_ = true;
    if (worker_.joinable()) worker_.join();
  }

  // Moves in jumps: 0 while reading, 0.9 once parsed, 1 when finished. A caller that holds
  // activation back has to watch for 0.9, as isDone() stays false until it lets the scene in.
  float progress() const override {
    if (done_) return 1.0f;
    return parsed() ? 0.9f : 0.0f;
  }
  bool isDone() const override { return done_; }
  void allowActivation(bool allow) override { allowed_ = allow; }
  bool activationAllowed() const override { return allowed_; }
  std::string error() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
  }

  bool parsed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return parsed_;
  }
  // Blocks until the worker has parsed the file, or the time is up; false on time-out.
  bool waitParsed(double seconds) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return parsedSignal_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return parsed_; });
  }
  bool readyToActivate() const { return allowed_ && parsed() && !done_; }
  json takeDocument() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(doc_);
  }
  // Called after failures as well, so a caller waiting for isDone() gets an answer and finds the
  // reason in error().
  void finish() { done_ = true; }
  // The file was read but the scene in it could not be built.
  void fail(std::string error) {
    std::lock_guard<std::mutex> lock(mutex_);
    error_ = std::move(error);
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::thread worker_;
  mutable std::mutex mutex_;
  mutable std::condition_variable parsedSignal_;
  json doc_;
  std::string error_;
  bool parsed_ = false;
  std::atomic<bool> abandoned_{false};
  bool allowed_ = true;
  bool done_ = false;
};

SceneDirector::SceneDirector(std::string assetsDir)
    : assetsDir_(std::move(assetsDir)), loader_(std::make_unique<SceneLoader>(World::current(), assetsDir_)) {
  readBuildOrder();
}

SceneDirector::~SceneDirector() = default;

// Takes either {"scenes": [...]} or a bare list. If the file cannot be read, the order stays empty
// without a message, and loads by index are refused.
void SceneDirector::readBuildOrder() {
  json doc;
  std::string error;
  if (!SceneLoader::readJson(assetsDir_ + "/build.json", doc, error)) return;
  const json& list = doc.is_object() && doc.contains("scenes") ? doc["scenes"] : doc;
  if (!list.is_array()) {
    Log::line(assetsDir_ + "/build.json: expected a list of scene names");
    return;
  }
  for (const json& n : list)
    if (n.is_string()) buildOrder_.push_back(n.get<std::string>());
}

std::string SceneDirector::scenePath(const std::string& name) const { return assetsDir_ + "/scenes/" + name + ".json"; }

int SceneDirector::activeBuildIndex() const {
  for (size_t i = 0; i < buildOrder_.size(); ++i)
    if (buildOrder_[i] == activeName_) return static_cast<int>(i);
  return -1;
}

// There is room for one request: a second load in the same frame replaces the first.
void SceneDirector::load(const std::string& name) { pending_ = Pending{name, false}; }

void SceneDirector::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) {
    Log::line("scene load refused: no scene at build index " + std::to_string(buildIndex));
    return;
  }
  load(buildOrder_[buildIndex]);
}

void SceneDirector::loadFile(const std::string& path) { pending_ = Pending{path, true}; }

// async_ shares ownership, so a load that may activate goes through even if the caller drops the
// handle.
std::shared_ptr<AsyncLoad> SceneDirector::loadAsync(const std::string& name) {
  auto a = std::make_shared<Async>(name, scenePath(name), minimumLoadSeconds_);
  async_.push_back(a);
  return a;
}

std::string SceneDirector::loadNow(const std::string& target, bool isFile) {
  const std::string path = isFile ? target : scenePath(target);
  json doc;
  std::string error;
  if (!SceneLoader::readJson(path, doc, error)) {
    Log::line("scene not loaded: " + error);
    return error;
  }
  // A file load passes no name, so the active name is taken from the built scene; a load by name
  // keeps the name asked for.
  return activate(doc, path, isFile ? "" : target);
}

std::string SceneDirector::activate(const json& doc, const std::string& file, const std::string& requested) {
  World& world = World::current();
  SceneLoader::Result built = loader_->buildScene(doc, file);
  if (!built.ok()) {
    Log::line("scene not loaded: " + built.error);
    return built.error;
  }
  // endOfFrame() carries out the destroys now, so the old objects are gone before the first new
  // root enters.
  world.destroyScene();
  world.endOfFrame();
  activeName_ = requested.empty() ? built.name : requested;
  // The busy indicator a scene showed while the next one loaded has done its job.
  App::setBusyIndicator(false);
  for (SceneObject* root : built.roots) world.enter(*root);
  // Modules are told last, when all new roots are in the world.
  for (EngineModule* m : world.modules()) m->sceneChanged();
  return "";
}

// Holds up the frame so that a load asked for in it can activate at its end. The 60 s count for
// each load separately; one that runs out of time is logged and stays in the list for a later
// frame.
void SceneDirector::awaitParsing() {
  constexpr double kPatienceSeconds = 60.0;
  for (const auto& a : async_)
    if (!a->waitParsed(kPatienceSeconds)) Log::line("scene " + a->name() + " is still being read after 60 s");
}

// Finished background loads activate in list order and the plain request comes last, so when
// several are due in one frame the plain request decides which scene stays.
void SceneDirector::endOfFrame() {
  if (awaitBackgroundLoads_) awaitParsing();
  for (auto it = async_.begin(); it != async_.end();) {
    Async& a = **it;
    // Held back, and whoever held it is gone (its scene was left): nobody can ever let it in,
    // and its parsed document would stay for the rest of the run.
    if (it->use_count() == 1 && !a.activationAllowed()) {
      it = async_.erase(it);
      continue;
    }
    if (a.readyToActivate()) {
      const std::string error = a.error();
      if (error.empty()) {
        json doc = a.takeDocument();
        const std::string failed = activate(doc, scenePath(a.name()), a.name());
        if (!failed.empty()) a.fail(failed);
      } else {
        Log::line("scene not loaded: " + error);
      }
      a.finish();
      it = async_.erase(it);
      continue;
    }
    ++it;
  }
  if (pending_) {
    // Copied and cleared before loading, because objects entering the new scene may call load()
    // themselves. Clearing afterwards would throw that request away.
    const Pending p = *pending_;
    pending_.reset();
    loadNow(p.target, p.isFile);
  }
}

// ---------------------------------------------------------------- cloning

namespace {
// The scene-file form of an object, its components' fields and its children.
json describeObject(const SceneObject& o) {
  json node = {{"name", o.name()}, {"tag", o.tag()}, {"active", o.activeSelf()}};
  const Vec3 p = o.localPosition(), r = o.localEulerAngles(), s = o.localScale();
  node["position"] = {p.x, p.y, p.z};
  node["rotation"] = {r.x, r.y, r.z};
  node["scale"] = {s.x, s.y, s.z};
  json comps = json::array();
  for (const auto& c : o.components()) {
    json cj = {{"type", c->typeName()}, {"enabled", c->enabled()}};
    // The copy gets what the registered fields can express. State outside them, such as running
    // sequences or delayed calls, is not carried over.
    for (const FieldInfo& f : c->classInfo().fields) f.encode(*c, cj[f.name]);
    comps.push_back(std::move(cj));
  }
  node["components"] = std::move(comps);
  json kids = json::array();
  for (int i = 0; i < o.childCount(); ++i) kids.push_back(describeObject(*o.child(i)));
  node["children"] = std::move(kids);
  return node;
}

// Paths into the original hierarchy become "./" paths into the copy.
void relink(json& j, const std::string& rootPath) {
  // With the root "Yard/Digger", "Yard/Digger/Arm" becomes "./Arm" and "Yard/Digger" becomes ".".
  // "Yard/Digger2" stays as it is, because the prefix is compared with its slash, and so do paths
  // to objects elsewhere, which the copy then shares with the original.
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == rootPath)
      j = ".";
    else if (s.rfind(rootPath + "/", 0) == 0)
      j = "./" + s.substr(rootPath.size() + 1);
    return;
  }
  if (j.is_array() || j.is_object())
    for (auto& e : j) relink(e, rootPath);
}

}  // namespace

SceneObject* SceneDirector::instantiate(const SceneObject& original, SceneObject* parent) {
  json node = describeObject(original);
  // Relinking is limited to the components blocks, so an object whose name or tag happens to equal
  // the root path keeps it. Children are relinked against the same root path, since "./" starts at
  // the top of the copy and not at each child.
  for (auto& c : node["components"]) relink(c, original.path());
  std::function<void(json&)> relinkChildren = [&](json& n) {
    for (auto& k : n["children"]) {
      for (auto& c : k["components"]) relink(c, original.path());
      relinkChildren(k);
    }
  };
  relinkChildren(node);
  SceneLoader::Result r = loader_->buildObject(node, "copy of " + original.path());
  if (!r.ok()) {
    Log::line("could not copy " + original.path() + ": " + r.error);
    return nullptr;
  }
  // The copy joins the world only when it is completely built; a failed build is logged and gives
  // null.
  World::current().enter(*r.roots[0], parent);
  return r.roots[0];
}

SceneObject* SceneDirector::instantiatePrefab(const std::string& file, SceneObject* parent) {
  // A node with nothing but a prefab field leaves reading and expanding the file to the loader.
  // Failure gives null, as in instantiate().
  json node = {{"prefab", file}};
  SceneLoader::Result r = loader_->buildObject(node, file);
  if (!r.ok()) {
    Log::line("could not instantiate " + file + ": " + r.error);
    return nullptr;
  }
  World::current().enter(*r.roots[0], parent);
  return r.roots[0];
}

// ---------------------------------------------------------------- the platform's scene manager

namespace SceneManager {
// Returns at once; the caller goes on running in the old scene until the end of the frame.
void loadScene(const std::string& name) { Engine::current().scenes().load(name); }
void loadScene(int buildIndex) { Engine::current().scenes().load(buildIndex); }
std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name) {
  return Engine::current().scenes().loadAsync(name);
}
std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex) { return loadSceneAsync(sceneNameAt(buildIndex)); }
std::string activeSceneName() { return Engine::current().scenes().activeName(); }
int activeBuildIndex() { return Engine::current().scenes().activeBuildIndex(); }
int sceneCountInBuildSettings() { return static_cast<int>(Engine::current().scenes().buildOrder().size()); }
std::string sceneNameAt(int buildIndex) {
  const auto& order = Engine::current().scenes().buildOrder();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(order.size())) return "";
  return order[buildIndex];
}
}  // namespace SceneManager

// Defined here because copying needs the running engine's scene loader.
SceneObject* SceneObject::instantiate(const SceneObject& original, SceneObject* parent) {
  return Engine::current().scenes().instantiate(original, parent);
}

SceneObject* SceneObject::instantiatePrefab(const std::string& file, SceneObject* parent) {
  return Engine::current().scenes().instantiatePrefab(file, parent);
}
