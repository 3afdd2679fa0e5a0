#pragma once
// The component registry: every component class declares its fields, class-wide fields and
// operations once, beside its class, in a static describe():
//
//   void dighole::describe(ClassBuilder<dighole>& c) {
//     c.field("Tag", &dighole::Tag).field("Hand", &dighole::Hand)
//      .classField("count", &dighole::count)
//      .op("setcount", &dighole::setcount);
//   }
//
// and one registry list per area adds the class: registry.add<dighole>("dighole").
//
// A field may also live inside a member record or a member array of records, or behind a
// getter/setter pair; the scene file still names it flat:
//
//   c.field("speedRear_Arrow1", &RearArron::parts, RearArron::Joint1, &RigJoint::speed)
//    .field("target", &TickAnimation::joint, &RigJoint::node)
//    .field("speed", &RearArron::legSpeed, &RearArron::setLegSpeed);
//
// The registry serves the scene loader, event lists, delayed calls by name and the driver.

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Codec.h"
#include "platform/Component.h"

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, DecodeContext&)> decode;
  std::function<void(const Component&, Json&)> encode;
  std::function<void(Component&, const DeadRefs&)> forget;  // set when the field holds references
};

struct ClassFieldInfo {
  std::string name;
  std::function<void(const Json&, DecodeContext&)> decode;
  std::function<void(Json&)> encode;
  std::function<void(const DeadRefs&)> forget;  // set when the field holds references
};

struct OpInfo {
  std::string name;
  size_t arity = 0;
  // Decodes args (a JSON array), calls, and encodes a returned value into *result if given.
  std::function<void(Component&, const Json& args, DecodeContext&, Json* result)> call;
};

struct ClassInfo {
  std::string name;
  int id = -1;  // dense, in registration order
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<ClassFieldInfo> classFields;
  std::vector<OpInfo> ops;
  bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false;
  bool holdsRefs = false;  // some field can reference an object or a component

  const FieldInfo* findField(std::string_view field) const;
  const ClassFieldInfo* findClassField(std::string_view field) const;
  // The operation with this name taking `arity` arguments (or any arity when arity < 0).
  const OpInfo* findOp(std::string_view op, int arity = -1) const;
};

// Starts a sequence returned by an operation called by name (event list, delayed call, driver).
void startReturnedSequence(Component& component, Sequence seq);

// What a getter/setter pair may carry: values that hold no reference. A reference (an object,
// a component, a list or event list holding them) is resolved after the whole scene is read,
// into the place it was decoded to, so it must be decoded in the component itself.
template <class F>
concept AccessorValue = std::is_arithmetic_v<F> || std::is_enum_v<F> || std::is_same_v<F, std::string> ||
    std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> || std::is_same_v<F, Vec4>;

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // A per-instance field, read from and written to scene files by its name.
  template <class F, class B>
  requires std::is_base_of_v<B, T> ClassBuilder& field(const char* name, F B::*member) {
    return bind(
        name, [member](auto& t) -> auto& { return t.*member; });
  }

  // A field of a member record: `inner` of the record `member`.
  template <class M, class B, class F, class R>
  requires std::is_base_of_v<B, T> && std::is_base_of_v<R, M> ClassBuilder& field(const char* name, M B::*member,
                                                                                  F R::*inner) {
    return bind(
        name, [ member, inner ](auto& t) -> auto& { return (t.*member).*inner; });
  }

  // A field of one record of a member array: `inner` of `(array)[index]`.
  template <class R, size_t N, class B, class F, class S>
  requires std::is_base_of_v<B, T> && std::is_base_of_v<S, R> ClassBuilder& field(const char* name,
                                                                                  std::array<R, N> B::*array,
                                                                                  size_t index, F S::*inner) {
    if (index >= N) throw std::out_of_range(std::string("field ") + name + ": record index past the array");
    return bind(
        name, [ array, index, inner ](auto& t) -> auto& { return (t.*array)[index].*inner; });
  }

  // A field read through a getter and written through a setter, for plain values only.
  template <class G, class S, class B1, class B2>
  requires std::is_base_of_v<B1, T> && std::is_base_of_v<B2, T> && AccessorValue<std::decay_t<G>> ClassBuilder& field(
      const char* name, G (B1::*get)() const, void (B2::*set)(S)) {
    using F = std::decay_t<G>;
    info_.fields.push_back(
        FieldInfo{name,
                  [get, set](Component& c, const Json& j, DecodeContext& ctx) {
                    T& t = static_cast<T&>(c);
                    F value = (t.*get)();
                    decode(j, value, ctx);
                    (t.*set)(value);
                  },
                  [get](const Component& c, Json& out) { encode((static_cast<const T&>(c).*get)(), out); },
                  {}});
    return *this;
  }

  // A class-wide field (one value for every instance).
  template <class F>
  ClassBuilder& classField(const char* name, F* variable) {
    info_.classFields.push_back(
        ClassFieldInfo{name,
                       [variable](const Json& j, DecodeContext& ctx) { decode(j, *variable, ctx); },
                       [variable](Json& out) { encode(*variable, out); },
                       {}});
    if constexpr (holdsRefs<F>)
      info_.classFields.back().forget = [variable](const DeadRefs& dead) { forget(*variable, dead); };
    return *this;
  }

  // An operation callable by name; arguments use the scene-file encodings.
  template <class R, class B, class... A>
  requires std::is_base_of_v<B, T> ClassBuilder& op(const char* name, R (B::*fn)(A...)) {
    info_.ops.push_back(
        OpInfo{name, sizeof...(A), [fn](Component& c, const Json& args, DecodeContext& ctx, Json* result) {
                 callDecoded<R, A...>(static_cast<T&>(c), fn, args, ctx, result, std::index_sequence_for<A...>{});
               }});
    return *this;
  }
  template <class R, class B, class... A>
  requires std::is_base_of_v<B, T> ClassBuilder& op(const char* name, R (B::*fn)(A...) const) {
    info_.ops.push_back(
        OpInfo{name, sizeof...(A), [fn](Component& c, const Json& args, DecodeContext& ctx, Json* result) {
                 callDecoded<R, A...>(static_cast<const T&>(c), fn, args, ctx, result, std::index_sequence_for<A...>{});
               }});
    return *this;
  }

  // An operation without arguments that runs `fn` (operations listed in a table).
  ClassBuilder& op(const char* name, std::function<void(T&)> fn) {
    info_.ops.push_back(
        OpInfo{name, 0, [fn](Component& c, const Json&, DecodeContext&, Json*) { fn(static_cast<T&>(c)); }});
    return *this;
  }

 private:
  // Every per-instance field stored in the component comes here: `at` finds the value in a
  // component (const or not), so a reference decodes straight into its place.
  template <class At>
  ClassBuilder& bind(const char* name, At at) {
    info_.fields.push_back(
        FieldInfo{name,
                  [at](Component& c, const Json& j, DecodeContext& ctx) { decode(j, at(static_cast<T&>(c)), ctx); },
                  [at](const Component& c, Json& out) { encode(at(static_cast<const T&>(c)), out); },
                  {}});
    using F = std::remove_reference_t<decltype(at(std::declval<T&>()))>;
    if constexpr (holdsRefs<F>) {
      info_.fields.back().forget = [at](Component& c, const DeadRefs& dead) { forget(at(static_cast<T&>(c)), dead); };
      info_.holdsRefs = true;
    }
    return *this;
  }

  template <class R, class... A, class Obj, class Fn, size_t... I>
  static void callDecoded(Obj& obj, Fn fn, const Json& args, DecodeContext& ctx, Json* result,
                          std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> values{};
    (decodeArgument(args, I, std::get<I>(values), ctx), ...);
    if constexpr (std::is_void_v<R>) {
      (obj.*fn)(std::get<I>(values)...);
    } else if constexpr (std::is_same_v<R, Sequence>) {
      startReturnedSequence(const_cast<std::remove_const_t<Obj>&>(obj), (obj.*fn)(std::get<I>(values)...));
    } else {
      R r = (obj.*fn)(std::get<I>(values)...);
      if (result) encode(r, *result);
    }
  }

  template <class V>
  static void decodeArgument(const Json& args, size_t i, V& value, DecodeContext& ctx) {
    DecodeContext::Scope scope(ctx, "args[" + std::to_string(i) + "]");
    decode(jsonArrayAt(args, i), value, ctx);
  }

  ClassInfo& info_;
};

class Registry {
 public:
  static Registry& instance();

  template <class T>
  void add(const char* name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    info->hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    info->hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info->hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    insert(std::move(info));
  }

  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;
  std::vector<const ClassInfo*> all() const;
  // The class-wide fields, of every class, that can reference an object or a component.
  const std::vector<const ClassFieldInfo*>& classFieldsHoldingRefs() const { return classRefFields_; }

 private:
  void insert(std::unique_ptr<ClassInfo> info);
  std::unordered_map<std::string, std::unique_ptr<ClassInfo>> byName_;
  std::unordered_map<std::type_index, const ClassInfo*> byType_;
  std::vector<const ClassFieldInfo*> classRefFields_;
  int nextId_ = 0;
};

// Registers the engine's own components (renderers, colliders, UI elements, ...).
void registerEngineComponents(Registry& registry);
