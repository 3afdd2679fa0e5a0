/*
 * Converts between JSON and engine values: decode() checks and reads, encode() writes. A mismatch
 * goes to the context's fail(), which in RuntimeContext throws with the path of the value being
 * read. References are written as object paths and read back through resolveObject(), which passes
 * the object it finds to a callback. The forget functions clear pointers to objects and components
 * listed as dead.
 */
#include "platform/Codec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/runtime/BoundedJson.h"
#include "engine/runtime/DecodeError.h"
#include "engine/runtime/RuntimeContext.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

std::string DecodeContext::jsonPath() const {
  std::string p;
  for (const std::string& s : path_) {
    // An index attaches without a dot: "items", "[2]", "name" become "items[2].name".
    if (!p.empty() && s[0] != '[') p += '.';
    p += s;
  }
  return p;
}

// Never returns. The decoders below have no return after a failed check and rely on this.
void RuntimeContext::fail(const std::string& expected) { throw DecodeError(jsonPath(), expected); }

void RuntimeContext::resolveObject(const std::string& path, std::function<void(SceneObject*)> assign) {
  // "./Arm/Bucket" is looked up as "Arm/Bucket" below root_, and "." is root_ itself. Other paths,
  // and both these forms when there is no root, go to findByPath().
  SceneObject* o = nullptr;
  if (path.rfind("./", 0) == 0 && root_)
    o = root_->findDescendant(path.substr(2));
  else if (path == "." && root_)
    o = root_;
  else
    o = SceneObject::findByPath(path);
  if (!o) fail("an object at \"" + path + "\"");
  // Reached only with an object, since fail() has thrown otherwise; callbacks may use it without a
  // null check.
  assign(o);
}

// ---------------------------------------------------------------- JSON access

size_t jsonArraySize(const Json& j, DecodeContext& ctx) {
  if (!j.is_array()) ctx.fail("an array, not " + jsonTypeName(j));
  return j.size();
}

const Json& jsonArrayAt(const Json& j, size_t i) {
  // Shared and static, so the reference returned for a missing element stays valid after the call.
  static const Json null;
  return j.is_array() && i < j.size() ? j[i] : null;
}

const Json* jsonMember(const Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  // A null pointer means the key is absent; a key that holds JSON null still gives a pointer.
  return it == j.end() ? nullptr : &*it;
}

// Rejects unknown keys, so a misspelt field is reported rather than ignored. Missing keys pass.
void jsonRequireObject(const Json& j, DecodeContext& ctx, const std::vector<const char*>& allowedKeys) {
  if (!j.is_object()) ctx.fail("an object, not " + jsonTypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : allowedKeys) known = known || it.key() == k;
    if (!known) ctx.fail("a known field, not \"" + it.key() + "\"");
  }
}

bool jsonIsNull(const Json& j) { return j.is_null(); }

std::string jsonTypeName(const Json& j) { return j.type_name(); }

Json& jsonAppend(Json& array) {
  if (!array.is_array()) array = Json::array();
  array.push_back(nullptr);
  // The reference points into the array's storage, which the next append may move: fill this
  // element before adding another.
  return array.back();
}

// Unlike jsonMember(), this creates a missing key with a null value, and replaces anything that is
// not an object.
Json& jsonMemberRef(Json& object, const char* key) {
  if (!object.is_object()) object = Json::object();
  return object[key];
}

void jsonSetNull(Json& out) { out = nullptr; }

void jsonMakeArray(Json& out) { out = Json::array(); }

// ---------------------------------------------------------------- scalars

void decode(const Json& j, bool& out, DecodeContext& ctx) {
  // The integers 0 and 1 also count as booleans; 2, 1.0 and "true" fail.
  if (j.is_boolean())
    out = j.get<bool>();
  else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1))
    out = j.get<long long>() == 1;
  else
    ctx.fail("a boolean, not " + jsonTypeName(j));
}

void decode(const Json& j, int& out, DecodeContext& ctx) {
  // Whole numbers pass in either spelling: 12 and 12.0 both give 12, while 12.5 fails. Each branch
  // checks the range before its cast, because casting a double that does not fit an int is
  // undefined.
  if (j.is_number_integer()) {
    const long long v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) ctx.fail("a 32-bit integer, not " + BoundedJson::excerpt(j));
    out = static_cast<int>(v);
  } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
             std::abs(j.get<double>()) < 2147483647.0) {
    out = static_cast<int>(j.get<double>());
  } else {
    ctx.fail("an integer, not " + jsonTypeName(j));
  }
}

void decode(const Json& j, float& out, DecodeContext& ctx) {
  if (!j.is_number()) ctx.fail("a number, not " + jsonTypeName(j));
  const double v = j.get<double>();
  // Narrowing a double beyond the float range is undefined.
  if (std::abs(v) > std::numeric_limits<float>::max()) ctx.fail("a number within the float range, not " + j.dump());
  out = static_cast<float>(v);
}

void decode(const Json& j, double& out, DecodeContext& ctx) {
  if (!j.is_number()) ctx.fail("a number, not " + jsonTypeName(j));
  out = j.get<double>();
}

void decode(const Json& j, std::string& out, DecodeContext& ctx) {
  // Null reads as an empty string, whereas the number decoders reject it.
  if (j.is_null()) {
    out.clear();
    return;
  }
  if (!j.is_string()) ctx.fail("a string, not " + jsonTypeName(j));
  out = j.get<std::string>();
}

namespace {
// N counts the entries read and may be smaller than V: a colour without alpha fills three of a
// Vec4's four.
template <int N, class V>
void decodeVector(const Json& j, V& out, DecodeContext& ctx, const char* what) {
  if (!j.is_array() || j.size() != N) ctx.fail(std::string(what) + ", not " + BoundedJson::excerpt(j));
  for (int i = 0; i < N; ++i) {
    // Checked here so that the message shows the whole vector, not just the bad entry.
    if (!j[i].is_number()) ctx.fail(std::string(what) + ", not " + BoundedJson::excerpt(j));
    decode(j[i], out[i], ctx);
  }
}
}  // namespace

void decode(const Json& j, Vec2& out, DecodeContext& ctx) { decodeVector<2>(j, out, ctx, "[x, y]"); }
void decode(const Json& j, Vec3& out, DecodeContext& ctx) { decodeVector<3>(j, out, ctx, "[x, y, z]"); }
void decode(const Json& j, Vec4& out, DecodeContext& ctx) {
  // Colours may leave out alpha.
  if (j.is_array() && j.size() == 3) {
    decodeVector<3>(j, out, ctx, "[r, g, b, a]");
    out[3] = 1.0f;
    return;
  }
  decodeVector<4>(j, out, ctx, "[r, g, b, a]");
}

void decode(const Json& j, SceneObject*& out, DecodeContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.fail("an object path or null, not " + jsonTypeName(j));
  // The callback writes through this address, so the field must not move before resolveObject()
  // has run it.
  SceneObject** slot = &out;
  ctx.resolveObject(j.get<std::string>(), [slot](SceneObject* o) { *slot = o; });
}

void decodeComponentRef(const Json& j, const std::type_info& type, std::function<bool(Component*)> tryAssign,
                        DecodeContext& ctx) {
  if (j.is_null()) {
    // tryAssign must take null as clearing the reference; its result does not matter here.
    tryAssign(nullptr);
    return;
  }
  if (!j.is_string()) ctx.fail("an object path or null, not " + jsonTypeName(j));
  const std::string path = j.get<std::string>();
  const ClassInfo* info = Registry::instance().find(std::type_index(type));
  // Used only in the error message, so an unregistered type still decodes.
  const std::string wanted = info ? info->name : std::string("matching component");
  DecodeContext* c = &ctx;
  ctx.resolveObject(path, [tryAssign, path, wanted, c](SceneObject* o) {
    // The first component that tryAssign accepts wins, so the order on the object decides between
    // two that fit.
    for (const auto& comp : o->components())
      if (tryAssign(comp.get())) return;
    c->fail("a " + wanted + " on \"" + path + "\"");
  });
}

void decodeEnumValue(const Json& j, int& out, const std::vector<std::pair<const char*, int>>& names,
                     DecodeContext& ctx) {
  if (j.is_string()) {
    for (const auto& [name, value] : names)
      if (j.get<std::string>() == name) {
        out = value;
        return;
      }
    ctx.fail("an enum member name, not \"" + j.get<std::string>() + "\"");
  }
  // Values that are not strings are read as plain integers and are not compared with the listed
  // names.
  decode(j, out, ctx);
}

void decodeAsset(const Json& j, AssetKind kind, std::string& id, DecodeContext& ctx) {
  if (j.is_null()) {
    id.clear();
    return;
  }
  if (!j.is_string()) ctx.fail(std::string("a ") + Assets::kindName(kind) + " id, not " + jsonTypeName(j));
  id = j.get<std::string>();
  // An unknown id is logged but kept, so loading goes on and encoding writes the same id back.
  if (!id.empty() && !Assets::known(kind, id))
    Log::line(std::string("unknown ") + Assets::kindName(kind) + " \"" + id + "\": using a placeholder");
}

// ---------------------------------------------------------------- encoding

void encode(const bool& v, Json& out) { out = v; }
void encode(const int& v, Json& out) { out = v; }
// Widening to double is exact, so a finite float decodes to the same value.
void encode(const float& v, Json& out) { out = static_cast<double>(v); }
void encode(const double& v, Json& out) { out = v; }
void encode(const std::string& v, Json& out) { out = v; }
void encode(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }
void encode(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
void encode(const Vec4& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }

void encode(SceneObject* const& v, Json& out) {
  // A destroyed object is written as null, without asking for its path.
  if (v && !v->isDestroyed())
    out = v->path();
  else
    out = nullptr;
}

void encodeComponentRef(const Component* c, Json& out) {
  if (c)
    out = c->object().path();
  else
    out = nullptr;
}

void forget(SceneObject*& ref, const DeadRefs& dead) {
  if (ref && dead.objects.count(ref)) ref = nullptr;
}

void forget(EventList& list, const DeadRefs& dead) {
  for (EventCall& call : list.calls) forget(call.target, dead);
}

void forgetComponent(Component*& ref, const DeadRefs& dead) {
  // The component's own address is tested first, so one listed as dead is never followed to its
  // object. The second test catches components whose object is dead.
  if (ref && (dead.components.count(ref) || dead.objects.count(&ref->object()))) ref = nullptr;
}

void encodeAsset(const std::string& id, Json& out) {
  // Mirrors decodeAsset(), which reads null as an empty id.
  if (id.empty())
    out = nullptr;
  else
    out = id;
}

void encode(const EventList& v, Json& out) {
  out = Json::array();
  for (const EventCall& c : v.calls) {
    // Without a target object the stored path is written instead, so the call keeps its
    // destination.
    Json e = {{"target", c.target ? Json(c.target->path()) : Json(c.targetPath)}, {"call", c.call}};
    if (c.arg) e["arg"] = *c.arg;
    out.push_back(std::move(e));
  }
}
