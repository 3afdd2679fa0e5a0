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
// The registry serves the scene loader, event lists, delayed calls by name and the driver.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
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

template <class T> class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // A per-instance field, read from and written to scene files by its name.
  template <class F, class B>
    requires std::is_base_of_v<B, T>
  ClassBuilder& field(const char* name, F B::*member) {
    info_.fields.push_back(FieldInfo{
        name,
        [member](Component& c, const Json& j, DecodeContext& ctx) { decode(j, static_cast<T&>(c).*member, ctx); },
        [member](const Component& c, Json& out) { encode(static_cast<const T&>(c).*member, out); },
        {}});
    if constexpr (holdsRefs<F>) {
      info_.fields.back().forget = [member](Component& c, const DeadRefs& dead) {
        forget(static_cast<T&>(c).*member, dead);
      };
      info_.holdsRefs = true;
    }
    return *this;
  }

  // A class-wide field (one value for every instance).
  template <class F> ClassBuilder& classField(const char* name, F* variable) {
    info_.classFields.push_back(ClassFieldInfo{
        name, [variable](const Json& j, DecodeContext& ctx) { decode(j, *variable, ctx); },
        [variable](Json& out) { encode(*variable, out); }, {}});
    if constexpr (holdsRefs<F>)
      info_.classFields.back().forget = [variable](const DeadRefs& dead) { forget(*variable, dead); };
    return *this;
  }

  // An operation callable by name; arguments use the scene-file encodings.
  template <class R, class B, class... A>
    requires std::is_base_of_v<B, T>
  ClassBuilder& op(const char* name, R (B::*fn)(A...)) {
    info_.ops.push_back(OpInfo{name, sizeof...(A),
                               [fn](Component& c, const Json& args, DecodeContext& ctx, Json* result) {
                                 callDecoded<R, A...>(static_cast<T&>(c), fn, args, ctx, result,
                                                      std::index_sequence_for<A...>{});
                               }});
    return *this;
  }
  template <class R, class B, class... A>
    requires std::is_base_of_v<B, T>
  ClassBuilder& op(const char* name, R (B::*fn)(A...) const) {
    info_.ops.push_back(OpInfo{name, sizeof...(A),
                               [fn](Component& c, const Json& args, DecodeContext& ctx, Json* result) {
                                 callDecoded<R, A...>(static_cast<const T&>(c), fn, args, ctx, result,
                                                      std::index_sequence_for<A...>{});
                               }});
    return *this;
  }

 private:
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

  template <class V> static void decodeArgument(const Json& args, size_t i, V& value, DecodeContext& ctx) {
    DecodeContext::Scope scope(ctx, "args[" + std::to_string(i) + "]");
    decode(jsonArrayAt(args, i), value, ctx);
  }

  ClassInfo& info_;
};

class Registry {
 public:
  static Registry& instance();

  template <class T> void add(const char* name) {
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
