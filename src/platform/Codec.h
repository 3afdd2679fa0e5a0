#pragma once
// Reading and writing field values in the scene-file encodings (JSON scalars, [x, y, z]
// vectors, paths for object references, string ids for assets, arrays for lists, objects for
// records). Used by the registry; game code only declares fields.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Assets.h"
#include "platform/Math.h"

using Json = nlohmann::json;

class SceneObject;
class Component;
class EventList;

// Where decoding happens: the scene loader (references resolved once the whole scene exists)
// or a running game (references resolved at once).
class DecodeContext {
 public:
  virtual ~DecodeContext() = default;
  // Fails the value being decoded: `expected` says what was expected there.
  [[noreturn]] virtual void fail(const std::string& expected) = 0;
  // Resolves an object path (relative paths start with "./" inside prefabs); assign receives
  // the object, or null for a JSON null. A path naming no object fails.
  virtual void resolveObject(const std::string& path, std::function<void(SceneObject*)> assign) = 0;

  // JSON path of the value being decoded, for error messages ("objects[2].components[0].Tag").
  std::string jsonPath() const;
  struct Scope {
    Scope(DecodeContext& ctx, std::string segment) : ctx_(ctx) { ctx_.path_.push_back(std::move(segment)); }
    ~Scope() { ctx_.path_.pop_back(); }
    DecodeContext& ctx_;
  };

 private:
  std::vector<std::string> path_;
};

// JSON access for the templates below, without pulling the whole JSON library into every file.
size_t jsonArraySize(const Json& j, DecodeContext& ctx);  // fails unless j is an array
const Json& jsonArrayAt(const Json& j, size_t i);         // a null value past the end
const Json* jsonMember(const Json& j, const char* key);   // null when absent
void jsonRequireObject(const Json& j, DecodeContext& ctx, const std::vector<const char*>& allowedKeys);
bool jsonIsNull(const Json& j);
std::string jsonTypeName(const Json& j);
Json& jsonAppend(Json& array);                       // turns a null into an array
Json& jsonMemberRef(Json& object, const char* key);  // turns a null into an object
void jsonSetNull(Json& out);
void jsonMakeArray(Json& out);  // an empty array

void decode(const Json& j, bool& out, DecodeContext& ctx);
void decode(const Json& j, int& out, DecodeContext& ctx);
void decode(const Json& j, float& out, DecodeContext& ctx);
void decode(const Json& j, double& out, DecodeContext& ctx);
void decode(const Json& j, std::string& out, DecodeContext& ctx);
void decode(const Json& j, Vec2& out, DecodeContext& ctx);
void decode(const Json& j, Vec3& out, DecodeContext& ctx);
void decode(const Json& j, Vec4& out, DecodeContext& ctx);
void decode(const Json& j, SceneObject*& out, DecodeContext& ctx);
void decode(const Json& j, EventList& out, DecodeContext& ctx);
void decodeAsset(const Json& j, AssetKind kind, std::string& id, DecodeContext& ctx);
void decodeEnumValue(const Json& j, int& out, const std::vector<std::pair<const char*, int>>& names,
                     DecodeContext& ctx);
// The path of the object, decoded later, must carry a component of the given type.
// tryAssign stores the component and returns true when it has the wanted type.
void decodeComponentRef(const Json& j, const std::type_info& type, std::function<bool(Component*)> tryAssign,
                        DecodeContext& ctx);

void encode(const bool& v, Json& out);
void encode(const int& v, Json& out);
void encode(const float& v, Json& out);
void encode(const double& v, Json& out);
void encode(const std::string& v, Json& out);
void encode(const Vec2& v, Json& out);
void encode(const Vec3& v, Json& out);
void encode(const Vec4& v, Json& out);
void encode(SceneObject* const& v, Json& out);
void encode(const EventList& v, Json& out);
void encodeComponentRef(const Component* c, Json& out);
void encodeAsset(const std::string& id, Json& out);

// Forgetting the dead: when the world frees objects, every reference a registered field holds
// to one of them (or to one of their components) is set to null, so it reads as missing and
// never as freed memory. Lists keep their length; their dead entries become null.
struct DeadRefs {
  const std::unordered_set<const SceneObject*>& objects;
  const std::unordered_set<const Component*>& components;
};
void forget(SceneObject*& ref, const DeadRefs& dead);
void forget(EventList& list, const DeadRefs& dead);
void forgetComponent(Component*& ref, const DeadRefs& dead);

// Lists, declared before every template that may hold one (records with list fields).
template <class T>
void decode(const Json& j, std::vector<T>& out, DecodeContext& ctx);
template <class T>
void encode(const std::vector<T>& v, Json& out);

template <AssetKind K>
void decode(const Json& j, AssetRef<K>& out, DecodeContext& ctx) {
  decodeAsset(j, K, out.id, ctx);
}
template <AssetKind K>
void encode(const AssetRef<K>& v, Json& out) {
  encodeAsset(v.id, out);
}

// Enums: integers, or member names when EnumNames<E> is specialised with a `names` table.
template <class E>
struct EnumNames {
  static std::vector<std::pair<const char*, int>> names() { return {}; }
};
template <class E>
requires std::is_enum_v<E>
void decode(const Json& j, E& out, DecodeContext& ctx) {
  int v = 0;
  decodeEnumValue(j, v, EnumNames<E>::names(), ctx);
  out = static_cast<E>(v);
}
template <class E>
requires std::is_enum_v<E>
void encode(const E& v, Json& out) { encode(static_cast<int>(v), out); }

// A component class. The scene object (often only declared here) is ruled out first, so its
// completeness is never asked.
template <class T>
concept NotSceneObject = !std::is_same_v<T, SceneObject>;
template <class T>
concept ComponentClass = NotSceneObject<T> && std::is_base_of_v<Component, T>;

// References typed as a component are the path of the object that carries it.
template <class T>
requires ComponentClass<T>
void decode(const Json& j, T*& out, DecodeContext& ctx) {
  T** slot = &out;
  decodeComponentRef(
      j, typeid(T),
      [slot](Component* c) {
        *slot = c ? dynamic_cast<T*>(c) : nullptr;
        return *slot != nullptr || c == nullptr;
      },
      ctx);
}
template <class T>
requires ComponentClass<T>
void encode(T* const& v, Json& out) { encodeComponentRef(v, out); }

// Whether a field of type F can hold a reference to an object or a component.
template <class R>
class RecordBuilder;
template <class F>
struct HoldsRefs : std::false_type {};
template <>
struct HoldsRefs<SceneObject*> : std::true_type {};
template <>
struct HoldsRefs<EventList> : std::true_type {};
template <class T>
struct HoldsRefs<T*> : std::is_base_of<Component, T> {};
template <class T>
struct HoldsRefs<std::vector<T>> : HoldsRefs<T> {};
template <class F>
constexpr bool holdsRefs = HoldsRefs<F>::value || requires(RecordBuilder<F>& b) {
  F::describe(b);
};

template <class T>
requires ComponentClass<T>
void forget(T*& ref, const DeadRefs& dead) {
  Component* c = ref;
  forgetComponent(c, dead);
  if (!c) ref = nullptr;
}
template <class T>
void forget(std::vector<T>& list, const DeadRefs& dead);

// Records: a struct with `static void describe(RecordBuilder<R>&)` is a JSON object.
template <class R>
class RecordBuilder {
 public:
  template <class F>
  RecordBuilder& field(const char* name, F R::*member) {
    names.push_back(name);
    decoders.push_back([name, member](R& r, const Json& j, DecodeContext& ctx) {
      if (const Json* v = jsonMember(j, name)) {
        DecodeContext::Scope scope(ctx, name);
        decode(*v, r.*member, ctx);
      }
    });
    encoders.push_back([name, member](const R& r, Json& out) { encode(r.*member, jsonMemberRef(out, name)); });
    if constexpr (holdsRefs<F>) forgetters.push_back([member](R& r, const DeadRefs& dead) { forget(r.*member, dead); });
    return *this;
  }
  std::vector<const char*> names;
  std::vector<std::function<void(R&, const Json&, DecodeContext&)>> decoders;
  std::vector<std::function<void(const R&, Json&)>> encoders;
  std::vector<std::function<void(R&, const DeadRefs&)>> forgetters;  // fields holding references
};

template <class R>
concept Record = requires(RecordBuilder<R>& b) {
  R::describe(b);
};

template <Record R>
const RecordBuilder<R>& recordInfo() {
  static const RecordBuilder<R> info = [] {
    RecordBuilder<R> b;
    R::describe(b);
    return b;
  }();
  return info;
}

template <Record R>
void decode(const Json& j, R& out, DecodeContext& ctx) {
  const auto& info = recordInfo<R>();
  jsonRequireObject(j, ctx, info.names);
  for (const auto& d : info.decoders) d(out, j, ctx);
}
template <Record R>
void encode(const R& v, Json& out) {
  for (const auto& e : recordInfo<R>().encoders) e(v, out);
}
template <Record R>
void forget(R& v, const DeadRefs& dead) {
  for (const auto& f : recordInfo<R>().forgetters) f(v, dead);
}

// Lists: JSON arrays. The list is sized before its elements decode, so references into it stay put.
template <class T>
void decode(const Json& j, std::vector<T>& out, DecodeContext& ctx) {
  if (jsonIsNull(j)) {
    out.clear();
    return;
  }
  const size_t n = jsonArraySize(j, ctx);
  out.clear();
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    DecodeContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
    if constexpr (std::is_same_v<T, bool>) {
      bool b = false;
      decode(jsonArrayAt(j, i), b, ctx);
      out[i] = b;
    } else {
      decode(jsonArrayAt(j, i), out[i], ctx);
    }
  }
}
template <class T>
void encode(const std::vector<T>& v, Json& out) {
  jsonMakeArray(out);
  for (size_t i = 0; i < v.size(); ++i) {
    if constexpr (std::is_same_v<T, bool>) {
      const bool b = v[i];
      encode(b, jsonAppend(out));
    } else {
      encode(v[i], jsonAppend(out));
    }
  }
}
template <class T>
void forget(std::vector<T>& list, const DeadRefs& dead) {
  for (T& entry : list) forget(entry, dead);
}
