/*
 * Implements the scene-tree node: local pose, name paths, parent links and typed components. The
 * local position, rotation and scale are what is stored; world values are worked out on request by
 * walking up parent_. Pose setters end in markPoseChanged, which raises a version number on the
 * whole subtree. Creation, lookup, destruction, activation, reparenting and attaching components
 * are passed on to World.
 */
#include "platform/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/runtime/World.h"
#include "platform/Registry.h"

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), id_(world.nextObjectId()), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::create(std::string name, SceneObject* parent) {
  return World::current().create(std::move(name), parent);
}

SceneObject* SceneObject::find(std::string_view name) { return World::current().find(name); }

SceneObject* SceneObject::findByPath(std::string_view path) { return World::current().findByPath(path); }

// The order matters: destroyed_ is read only after the world has confirmed that it contains the
// object, and the world is asked only if one exists.
bool SceneObject::alive(const SceneObject* object) {
  return object && World::exists() && World::current().contains(object) && !object->destroyed_;
}

void SceneObject::destroy(SceneObject& object) { object.world_.destroyLater(object); }

void SceneObject::destroy(Component& component) { component.object().world_.destroyLater(component); }

void SceneObject::dontDestroyOnLoad(SceneObject& object) { object.world_.markPersistent(object); }

std::string SceneObject::path() const {
  // Collected from this object up to the root, then read backwards: a Hook below Crane gives
  // "/Crane/Hook".
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string p;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p += "/" + (*it)->name_;
  return p;
}

void SceneObject::setActive(bool on) { world_.setActive(*this, on); }

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  // Taken before reparent, since localToWorld follows parent_.
  const Mat4 world = localToWorld();
  world_.reparent(*this, parent);
  if (keepWorldPose) {
    const Mat4 parentInv = parent ? glm::inverse(parent->localToWorld()) : Mat4(1.0f);
    // Solves parentWorld * local = oldWorld. With a plain parent at x = 5 and the object at world
    // x = 7, the local x becomes 2.
    const Mat4 local = parentInv * world;
    Vec3 scale, translation, skew;
    Vec4 perspective;
    Quat rotation;
    glm::decompose(local, scale, rotation, translation, skew, perspective);
    localPosition_ = translation;
    localRotation_ = glm::normalize(rotation);
    localScale_ = scale;
  }
  // Needed even when the local values were kept, because the new parent changes the world pose.
  markPoseChanged();
}

SceneObject* SceneObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (SceneObject* c : children_)
    if (!c->destroyed_ && c->name_ == name) return c;
  return nullptr;
}

// Follows the first child that matches each part and does not go back to try a sibling of the same
// name. An empty path returns this object.
SceneObject* SceneObject::findDescendant(std::string_view relativePath) const {
  const SceneObject* at = this;
  while (!relativePath.empty()) {
    const size_t slash = relativePath.find('/');
    const std::string_view part = relativePath.substr(0, slash);
    at = at->findChild(part);
    if (!at) return nullptr;
    if (slash == std::string_view::npos) break;
    relativePath.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

// World poses of descendants depend on this object, so their versions rise too. The cost grows
// with the size of the subtree.
void SceneObject::markPoseChanged() {
  ++poseVersion_;
  if (children_.empty()) return;
  // Loops, not recursion, here and in the walks up below: hierarchies can be deep.
  std::vector<SceneObject*> stack(children_.begin(), children_.end());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    ++o->poseVersion_;
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markPoseChanged();
}

void SceneObject::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  markPoseChanged();
}

Vec3 SceneObject::localEulerAngles() const { return Math::toEuler(localRotation_); }

void SceneObject::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Math::fromEuler(degrees)); }

void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  markPoseChanged();
}

// Scale acts first, then rotation, then translation: with scale 2 and position x = 5, the local
// point x = 1 lands at 7.
Mat4 SceneObject::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 SceneObject::localToWorld() const {
  Mat4 m = localMatrix();
  for (const SceneObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

// The local position is already in the parent's space, so this object's own rotation and scale
// play no part.
Vec3 SceneObject::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void SceneObject::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat SceneObject::rotation() const {
  Quat q = localRotation_;
  for (const SceneObject* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

// Inverse of the rotation() product: parentWorld * local = q, so local is inverse(parentWorld) *
// q.
void SceneObject::setRotation(Quat q) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

Vec3 SceneObject::eulerAngles() const { return Math::toEuler(rotation()); }

void SceneObject::setEulerAngles(Vec3 degrees) { setRotation(Math::fromEuler(degrees)); }

// Multiplies axis by axis and ignores rotation: a parent scale of (2, 1, 1) and an own scale of
// (3, 1, 1) give (6, 1, 1).
Vec3 SceneObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = parent_; p; p = p->parent_) s = p->localScale_ * s;
  return s;
}

Vec3 SceneObject::up() const { return rotation() * Vec3(0, 1, 0); }

Vec3 SceneObject::forward() const { return rotation() * Vec3(0, 0, 1); }

Vec3 SceneObject::right() const { return rotation() * Vec3(1, 0, 0); }

Vec3 SceneObject::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

void SceneObject::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  // Target and position practically coincide, so there is no direction to normalize; the rotation
  // stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  // Left-handed: forward is +Z. quatLookAtLH builds exactly that frame.
  setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Component* SceneObject::addComponent(std::string_view typeName) {
  const ClassInfo* info = Registry::instance().find(typeName);
  if (!info) return nullptr;
  auto c = info->create();
  // Set before attach hands over ownership, so the component already knows its class when the
  // world receives it. getComponent relies on class_.
  c->class_ = info;
  c->classId_ = info->id;
  return world_.attach(*this, std::move(c));
}

Component* SceneObject::addComponent(std::type_index type) {
  const ClassInfo* info = Registry::instance().find(type);
  if (!info) return nullptr;
  auto c = info->create();
  c->class_ = info;
  c->classId_ = info->id;
  return world_.attach(*this, std::move(c));
}

Component* SceneObject::getComponent(std::string_view typeName) const {
  const ClassInfo* info = Registry::instance().find(typeName);
  if (!info) return nullptr;
  for (const auto& c : components_) {
    // Compares the exact class record, so asking for a base type does not find a derived
    // component.
    if (!c->destroyed_ && c->class_ == info) return c.get();
  }
  return nullptr;
}

std::vector<Component*> SceneObject::liveComponents(bool includeInactive, bool (*isKind)(Component*)) {
  // Asks the current world and passes no object along, so the search is not tied to this object's
  // subtree.
  return World::current().findAllOfKind(isKind, includeInactive);
}
