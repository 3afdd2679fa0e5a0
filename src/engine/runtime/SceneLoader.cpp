/*
 * Turns parsed scene and prefab JSON into objects that stay detached from the world. buildScene
 * and buildObject each set up one Context, holding the JSON path and the recorded references, and
 * one Builder, which recurses through the objects. A "prefab" key pulls in a cached document, and
 * the node's other keys are then laid over that instance. Object references are recorded while
 * decoding and resolved once the whole tree exists. A DecodeError unwinds to the entry point,
 * which frees what was built and returns the message in Result. The prefab cache outlives a single
 * load.
 */
#include "engine/runtime/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/runtime/BoundedJson.h"
#include "engine/runtime/DecodeError.h"
#include "engine/runtime/Limits.h"
#include "engine/runtime/World.h"
#include "platform/Codec.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

using nlohmann::json;

namespace {
constexpr int kMaxPrefabDepth = 16;
// One list serves scene objects and prefab roots alike. "prefab" is in it although
// instantiatePrefab goes on to refuse that key on a prefab's root, with a clearer message.
const std::vector<const char*> kObjectKeys = {"name",  "tag",        "active",   "position", "rotation",
                                              "scale", "components", "children", "prefab"};
}  // namespace

// Decoding during a load: object paths are resolved once every object of the file exists.
class SceneLoader::Context : public DecodeContext {
 public:
  Context(World& world, std::string file) : file_(std::move(file)), world_(world) {}

  // The location is read at the throw, while the Scope objects on the stack still describe the
  // JSON path; by the time the error is caught they have unwound.
  [[noreturn]] void fail(const std::string& expected) override { throw DecodeError(where(), expected); }

  void resolveObject(const std::string& path, std::function<void(SceneObject*)> assign) override {
    // The location and the relative root are stored now because both change as decoding moves on;
    // at resolve time neither could be recovered.
    deferred_.push_back({path, relativeRoot_, where(), std::move(assign)});
  }

  std::string where() const {
    std::string p = jsonPath();
    return file_ + (p.empty() ? "" : ": " + p);
  }

  // Resolves every recorded path; staged roots first, then what is already loaded.
  void resolveAll(const std::vector<SceneObject*>& staged) {
    for (Deferred& d : deferred_) {
      SceneObject* o = find(d, staged);
      if (!o) throw DecodeError(d.where, "an object at \"" + d.path + "\"");
      try {
        d.assign(o);
      } catch (const DecodeError& e) {
        // The setter runs after decoding, when the JSON path is gone, so its error is thrown again
        // with the location saved with the reference.
        throw DecodeError(d.where, e.what_expected);
      }
    }
  }

  // Root of the prefab being applied, null outside any prefab. instantiatePrefab sets and restores
  // it.
  SceneObject* relativeRoot_ = nullptr;
  bool relativeToFirstRoot = false;  // "./" outside any prefab starts at the built object
  std::string file_;
  std::vector<std::string> prefabStack;

 private:
  struct Deferred {
    std::string path;
    SceneObject* relativeRoot;
    std::string where;
    std::function<void(SceneObject*)> assign;
  };

  // Returns null when nothing matches, which resolveAll turns into an error. "." is the relative
  // root itself and "./Arm/Hand" goes down from it. Without a relative root both fail, as do paths
  // that do not start with "/".
  SceneObject* find(const Deferred& d, const std::vector<SceneObject*>& staged) const {
    SceneObject* rel = d.relativeRoot;
    if (!rel && relativeToFirstRoot && !staged.empty()) rel = staged[0];
    if (d.path == "." && rel) return rel;
    if (d.path.rfind("./", 0) == 0) return rel ? rel->findDescendant(d.path.substr(2)) : nullptr;
    if (d.path.empty() || d.path[0] != '/') return nullptr;
    const std::string rest = d.path.substr(1);
    const size_t slash = rest.find('/');
    // For "/Crane/Arm/Hook", first is "Crane" and the part after the slash is "Arm/Hook". Without
    // a slash, substr takes the whole rest and the root itself is the match.
    const std::string first = rest.substr(0, slash);
    const auto& byName = stagedByName(staged);
    const auto named = byName.find(first);
    if (named != byName.end()) {
      // Root names may repeat, so a root that lacks the rest of the path does not end the search;
      // the next one of that name is tried, and the loaded world comes last.
      for (SceneObject* r : named->second) {
        if (slash == std::string::npos) return r;
        if (SceneObject* hit = r->findDescendant(rest.substr(slash + 1))) return hit;
      }
    }
    return world_.findByPath(d.path);
  }

  // Staged roots by name, in scene order: one look-up per path keeps big scenes linear.
  using RootIndex = std::unordered_map<std::string, std::vector<SceneObject*>>;
  const RootIndex& stagedByName(const std::vector<SceneObject*>& staged) const {
    // Filled on the first look-up and then reused, so the staged list and the root names must not
    // change while references are being resolved. It is mutable because find is const.
    if (stagedIndex_.empty())
      for (SceneObject* r : staged) stagedIndex_[r->name()].push_back(r);
    return stagedIndex_;
  }

  World& world_;
  std::vector<Deferred> deferred_;
  mutable RootIndex stagedIndex_;
};

SceneLoader::SceneLoader(World& world, std::string assetsDir) : world_(world), assetsDir_(std::move(assetsDir)) {}

std::string SceneLoader::assetPath(const std::string& relative) const {
  // An absolute path is used as it stands. With assetsDir "data", "prefabs/bucket.json" becomes
  // "data/prefabs/bucket.json".
  if (!relative.empty() && relative[0] == '/') return relative;
  return assetsDir_ + "/" + relative;
}

bool SceneLoader::readJson(const std::string& path, json& out, std::string& error) {
  // Only ordinary files of a sane size: a device or a runaway file must not hang the game.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + (std::filesystem::exists(path, ec) ? ": not a regular file" : ": cannot be read");
    return false;
  }
  // The error_code overload does not throw; if the size can't be read it returns the largest
  // possible value, so the file is refused here as well.
  if (std::filesystem::file_size(path, ec) > Limits::kMaxSceneFileBytes) {
    error = path + ": larger than 64 MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  if (!BoundedJson::parse(text.str(), out, why)) {
    error = path + ": not valid JSON (" + why + ")";
    return false;
  }
  return true;
}

// Returns the cached document or null with error set. The cache key is the name as written in the
// JSON. A failed read is not stored, so a later load tries the file again, while a successful one
// is kept and later edits on disk go unnoticed by this loader.
const json* SceneLoader::prefab(const std::string& file, std::string& error) {
  auto it = prefabCache_.find(file);
  if (it != prefabCache_.end()) return it->second.get();
  auto doc = std::make_unique<json>();
  if (!readJson(assetPath(file), *doc, error)) return nullptr;
  // A prefab file holds one root object, bare or as the only entry of "objects".
  if (doc->is_object() && doc->contains("objects")) {
    const json& objects = (*doc)["objects"];
    if (!objects.is_array() || objects.size() != 1) {
      error = file + ": a prefab holds exactly one root object";
      return nullptr;
    }
    *doc = json(objects[0]);
  }
  // Taken before the move empties doc. The json sits on the heap behind a unique_ptr, so the
  // pointer stays valid as more prefabs enter the map, even while an outer prefab is still being
  // applied.
  const json* raw = doc.get();
  prefabCache_[file] = std::move(doc);
  return raw;
}

namespace {

void applyPose(SceneObject& o, const json& node, DecodeContext& ctx) {
  auto vec = [&](const char* key, auto apply) {
    // A missing key leaves the current value alone, so a prefab instance that gives just
    // "position" keeps the prefab's rotation and scale.
    if (const json* v = jsonMember(node, key)) {
      DecodeContext::Scope s(ctx, key);
      Vec3 value;
      decode(*v, value, ctx);
      apply(value);
    }
  };
  vec("position", [&](Vec3 v) { o.setLocalPosition(v); });
  vec("rotation", [&](Vec3 v) { o.setLocalEulerAngles(v); });
  vec("scale", [&](Vec3 v) { o.setLocalScale(v); });
}

void applyComponentFields(Component& c, const json& node, DecodeContext& ctx) {
  const ClassInfo& info = c.classInfo();
  // nlohmann::json keeps object keys sorted, so fields are set in key order, not in the order of
  // the file. Fields not named keep their value, which is what lets an override change a single
  // field.
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    DecodeContext::Scope s(ctx, key);
    if (key == "enabled") {
      bool on = true;
      decode(*it, on, ctx);
      c.setEnabled(on);
      continue;
    }
    const FieldInfo* field = info.findField(key);
    if (!field) ctx.fail("a field of " + info.name + ", not \"" + key + "\"");
    field->decode(c, *it, ctx);
  }
}

}  // namespace

namespace {

// Builds objects (detached from the world) from their JSON; throws DecodeError.
struct Builder {
  World& world;
  SceneLoader::Context& ctx;
  std::function<const json*(const std::string&, std::string&)> prefabLookup;
  std::vector<SceneObject*> built;  // every object made, for discarding on failure
  int depth = 0;                    // of the object being built, below the first root

  SceneObject& build(const json& node, SceneObject* parent) {
    // The depth also counts through prefabs, since their children pass through the same apply.
    // Roots are at 0, so with a limit of N the deepest object allowed is at N - 1.
    if (depth >= Limits::kMaxNestingDepth)
      ctx.fail("objects nested at most " + std::to_string(Limits::kMaxNestingDepth) + " deep");
    jsonRequireObject(node, ctx, kObjectKeys);
    if (const json* p = jsonMember(node, "prefab")) {
      DecodeContext::Scope s(ctx, "prefab");
      if (!p->is_string()) ctx.fail("a prefab file name");
      SceneObject& o = instantiatePrefab(p->get<std::string>(), parent);
      // The prefab's own keys are already applied, so the instance's keys win. The prefab's
      // relative root has been restored by now: a "./" path written beside "prefab" starts at the
      // enclosing root, not at the instance.
      apply(o, node, true);
      return o;
    }
    SceneObject& o = create(node, parent);
    apply(o, node, false);
    return o;
  }

  SceneObject& create(const json& node, SceneObject* parent) {
    const json* name = jsonMember(node, "name");
    DecodeContext::Scope s(ctx, "name");
    if (!name || !name->is_string()) ctx.fail("the object's name (a string)");
    SceneObject& o = world.createDetached(name->get<std::string>());
    // Recorded before anything else can fail, so that discardBuilt can find the object.
    built.push_back(&o);
    // The pose in the JSON is local, so no world pose needs keeping.
    if (parent) o.setParent(parent, false);
    return o;
  }

  SceneObject& instantiatePrefab(const std::string& file, SceneObject* parent) {
    // The stack holds just the prefabs being applied at this moment, so many instances side by
    // side do not add up. One that includes itself keeps pushing and is stopped here instead of
    // recursing without end.
    if (static_cast<int>(ctx.prefabStack.size()) >= kMaxPrefabDepth)
      ctx.fail("prefabs nested less than 16 deep (does a prefab include itself?)");
    std::string error;
    const json* doc = prefabLookup(file, error);
    if (!doc) ctx.fail("an existing prefab: " + error);
    DecodeContext::Scope s(ctx, "<" + file + ">");
    jsonRequireObject(*doc, ctx, kObjectKeys);
    // The root is made by create and apply, which don't read "prefab", so the key would otherwise
    // be ignored silently. Children of the root may still use it.
    if (jsonMember(*doc, "prefab")) ctx.fail("a prefab root without a \"prefab\" key of its own");
    // Inside the prefab, "./" paths start at its root.
    SceneObject* outerRoot = ctx.relativeRoot_;
    ctx.prefabStack.push_back(file);
    SceneObject& root = create(*doc, parent);
    // Must be set before apply, because resolveObject copies it as fields are decoded.
    ctx.relativeRoot_ = &root;
    apply(root, *doc, false);
    ctx.relativeRoot_ = outerRoot;
    ctx.prefabStack.pop_back();
    return root;
  }

  // Applies an object's keys. Beside a prefab, component entries override the fields of the
  // instance's first component of that type (or add one), and children are appended.
  void apply(SceneObject& o, const json& node, bool overriding) {
    if (const json* n = jsonMember(node, "name"); n && n->is_string()) o.setName(n->get<std::string>());
    if (const json* t = jsonMember(node, "tag")) {
      DecodeContext::Scope s(ctx, "tag");
      std::string tag;
      decode(*t, tag, ctx);
      o.setTag(tag);
    }
    if (const json* a = jsonMember(node, "active")) {
      DecodeContext::Scope s(ctx, "active");
      bool on = true;
      decode(*a, on, ctx);
      o.setActive(on);
    }
    applyPose(o, node, ctx);
    if (const json* comps = jsonMember(node, "components")) {
      DecodeContext::Scope s(ctx, "components");
      const size_t n = jsonArraySize(*comps, ctx);
      for (size_t i = 0; i < n; ++i) {
        DecodeContext::Scope si(ctx, "[" + std::to_string(i) + "]");
        buildComponent(o, (*comps)[i], overriding);
      }
    }
    if (const json* kids = jsonMember(node, "children")) {
      DecodeContext::Scope s(ctx, "children");
      const size_t n = jsonArraySize(*kids, ctx);
      ++depth;
      for (size_t i = 0; i < n; ++i) {
        DecodeContext::Scope si(ctx, "[" + std::to_string(i) + "]");
        build((*kids)[i], &o);
      }
      --depth;
    }
  }

  void buildComponent(SceneObject& o, const json& node, bool overriding) {
    if (!node.is_object()) ctx.fail("a component object, not " + jsonTypeName(node));
    const json* type = jsonMember(node, "type");
    std::string typeName;
    {
      // The inner block ends this scope, so errors in the fields below are not reported under
      // "type".
      DecodeContext::Scope s(ctx, "type");
      if (!type || !type->is_string()) ctx.fail("the component's \"type\" (a string)");
      typeName = type->get<std::string>();
      // Checked first because addComponent returns null for an unknown name, and c is dereferenced
      // below.
      if (!Registry::instance().find(typeName)) ctx.fail("a known component type, not \"" + typeName + "\"");
    }
    // Without overriding, two entries of one type make two components. With it, both entries land
    // on the same component: the first adds it if it is missing and the second finds it.
    Component* c = overriding ? o.getComponent(typeName) : nullptr;
    if (!c) c = o.addComponent(typeName);
    applyComponentFields(*c, node, ctx);
  }
};

}  // namespace

void SceneLoader::discardBuilt(const std::vector<SceneObject*>& built) {
  // Every object made is a top object or below one: freeing the tops frees them all.
  std::vector<SceneObject*> tops;
  // Tops are gathered before any is freed: a later entry may lie below an earlier top, and asking
  // it for its parent after the discard would read freed memory.
  for (SceneObject* o : built)
    if (!o->parent()) tops.push_back(o);
  for (SceneObject* t : tops) world_.discard(*t);
}

SceneLoader::Result SceneLoader::buildScene(const json& doc, const std::string& file) {
  Result result;
  Context ctx(world_, file);
  Builder builder{world_, ctx, [this](const std::string& f, std::string& e) { return prefab(f, e); }, {}};
  auto refuse = [&](const std::string& error) {
    result.error = error;
    discardBuilt(builder.built);
    // The roots were just freed, so the caller must not receive these pointers.
    result.roots.clear();
  };
  try {
    jsonRequireObject(doc, ctx, {"name", "objects"});
    const json* name = jsonMember(doc, "name");
    {
      DecodeContext::Scope s(ctx, "name");
      if (!name || !name->is_string()) ctx.fail("the scene's name (a string)");
    }
    result.name = name->get<std::string>();
    if (const json* objects = jsonMember(doc, "objects")) {
      DecodeContext::Scope s(ctx, "objects");
      const size_t n = jsonArraySize(*objects, ctx);
      for (size_t i = 0; i < n; ++i) {
        DecodeContext::Scope si(ctx, "[" + std::to_string(i) + "]");
        result.roots.push_back(&builder.build((*objects)[i], nullptr));
      }
    }
    // Runs after all objects are built, so a field may refer to an object that comes later in the
    // file.
    ctx.resolveAll(result.roots);
  } catch (const DecodeError& e) {
    refuse(e.what());
  } catch (const json::exception& e) {
    refuse(file + ": " + e.what());  // a field's own decoder reading a value of the wrong kind
  }
  return result;
}

SceneLoader::Result SceneLoader::buildObject(const json& object, const std::string& file) {
  Result result;
  Context ctx(world_, file);
  Builder builder{world_, ctx, [this](const std::string& f, std::string& e) { return prefab(f, e); }, {}};
  auto refuse = [&](const std::string& error) {
    result.error = error;
    discardBuilt(builder.built);
    result.roots.clear();
  };
  // With no prefab around it, a "./" path starts at the object being built, which is staged[0].
  // buildScene leaves this off, so there such a path is an error.
  ctx.relativeToFirstRoot = true;
  try {
    result.roots.push_back(&builder.build(object, nullptr));
    ctx.resolveAll(result.roots);
  } catch (const DecodeError& e) {
    refuse(e.what());
  } catch (const json::exception& e) {
    refuse(file + ": " + e.what());  // a field's own decoder reading a value of the wrong kind
  }
  return result;
}
