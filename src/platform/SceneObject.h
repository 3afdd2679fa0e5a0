#pragma once
// A node of the scene hierarchy: name, tag, on/off switch, parent and children, local pose and
// the components that give it behaviour. Objects are created by scene files, prefabs or
// SceneObject::create, and destroyed at the end of the frame by destroy().

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Math.h"

class Component;
class World;

class SceneObject {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Creates an empty, active object at the scene root (or under parent, keeping local pose).
  static SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // First object with this name among all loaded objects (depth first, scene order), or null.
  static SceneObject* find(std::string_view name);
  // Object at an absolute path of names ("/Level1/Dig/Bucket"), or null.
  static SceneObject* findByPath(std::string_view path);
  // Copies an object with its components and children; references inside it point into the copy.
  static SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Creates an instance of a prefab file ("prefabs/pallet.json").
  static SceneObject* instantiatePrefab(const std::string& file, SceneObject* parent = nullptr);
  // Marks the object and its children for destruction at the end of the frame.
  static void destroy(SceneObject& object);
  // The first / every live component of type T in the loaded scenes, in creation order.
  template <class T>
  static T* findObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> findObjectsOfType(bool includeInactive = false);
  // The live components of one kind (a test of one component), in creation order.
  static std::vector<Component*> liveComponents(bool includeInactive, bool (*isKind)(Component*));
  // Keeps a root object (and its children) alive across scene loads.
  static void dontDestroyOnLoad(SceneObject& object);

  // Identity
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  // Absolute path of names from the scene root, e.g. "/Vehicle/Boom".
  std::string path() const;
  uint64_t id() const { return id_; }
  bool isDestroyed() const { return destroyed_; }
  // True while `object` is a live object of the world (not freed, not marked for destruction);
  // safe to ask about a pointer kept from earlier frames.
  static bool alive(const SceneObject* object);
  bool persistent() const { return persistent_; }

  // Switching on and off
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // Hierarchy
  SceneObject* parent() const { return parent_; }
  // Re-parents; keepWorldPose keeps the world position, rotation and (approximately) scale.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;
  // First direct child with this name, or null.
  SceneObject* findChild(std::string_view name) const;
  // Object at a path relative to this one ("Arm/Bucket"), or null.
  SceneObject* findDescendant(std::string_view relativePath) const;

  // Local pose (relative to the parent); angles in degrees
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  // Read back with each angle in [0, 360).
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  // World pose
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const;
  Mat4 localToWorld() const;
  Mat4 localMatrix() const;
  Vec3 up() const;
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Turns the object so that its forward axis points at target, its up towards worldUp.
  void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));
  // Counts every pose change of this object; engine modules use it to notice moves.
  uint64_t poseVersion() const { return poseVersion_; }

  // Components
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  T* addComponent();
  // Adds a registered component by type name; null if the type is unknown.
  Component* addComponent(std::string_view typeName);
  Component* addComponent(std::type_index type);
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removes a component at the end of the frame (its destroy handler runs then).
  static void destroy(Component& component);

 private:
  friend class World;
  SceneObject(World& world, std::string name);
  Component* attach(std::unique_ptr<Component> component);
  void markPoseChanged();

  World& world_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;
  bool instantiated_ = false;  // lifecycle has begun (set when it enters the world)
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = glm::identity<Quat>();
  Vec3 localScale_{1.0f};
  uint64_t poseVersion_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

#include "platform/SceneObject.inl"
