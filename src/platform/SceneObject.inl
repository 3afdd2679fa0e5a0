// Template members of SceneObject.
#pragma once

#include "platform/Component.h"

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = componentCast<T>(c.get()); t && !c->destroyed_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = componentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (SceneObject* c : children_)
    if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::addComponent() {
  return static_cast<T*>(addComponent(std::type_index(typeid(T))));
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
T* SceneObject::findObjectOfType(bool includeInactive) {
  std::vector<T*> all = findObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> SceneObject::findObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  const auto isT = [](Component* c) { return componentCast<T>(c) != nullptr; };
  for (Component* found : liveComponents(includeInactive, isT)) out.push_back(componentCast<T>(found));
  return out;
}
