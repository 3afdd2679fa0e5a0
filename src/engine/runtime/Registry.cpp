/*
 * Holds the descriptions of component classes and finds them by name or by C++ type. byName_ owns
 * them, while byType_ and classRefFields_ point into them.
 */
#include "platform/Registry.h"

#include "engine/runtime/World.h"

const FieldInfo* ClassInfo::findField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const ClassFieldInfo* ClassInfo::findClassField(std::string_view field) const {
  for (const ClassFieldInfo& f : classFields)
    if (f.name == field) return &f;
  return nullptr;
}

// A negative arity accepts any number of arguments and returns the first operation of that name in
// ops.
const OpInfo* ClassInfo::findOp(std::string_view op, int arity) const {
  for (const OpInfo& o : ops)
    if (o.name == op && (arity < 0 || static_cast<int>(o.arity) == arity)) return &o;
  return nullptr;
}

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

void Registry::insert(std::unique_ptr<ClassInfo> info) {
  // Registering twice (several test fixtures) keeps the first description.
  if (byName_.count(info->name)) return;
  info->id = nextId_++;
  byType_[info->type] = info.get();
  // These pointers survive the move below, since it moves the unique_ptr and not the ClassInfo.
  // classFields must be complete by now: adding to it later could reallocate the vector and leave
  // them dangling.
  for (const ClassFieldInfo& f : info->classFields)
    if (f.forget) classRefFields_.push_back(&f);
  byName_[info->name] = std::move(info);
}

const ClassInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() const {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

void startReturnedSequence(Component& component, Sequence seq) { component.startSequence(std::move(seq)); }
