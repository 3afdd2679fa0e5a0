#pragma once
// One manually driven part of a rig, as data: a hinge turns one of its stored Euler angles
// within limits, a slide moves its node towards one of two end positions. Every rig keeps a
// table of these and runs them all through the same drive and step.

#include "platform/Math.h"
#include "vehicle/JointRules.h"

class AudioSource;
class Component;
class SceneObject;
class SceneRefs;

struct RigJoint {
  enum class Kind { Hinge, Slide };

  // Scene-file names of one part's fields; null where the part has no such field (a slide has
  // no limits, a rig may name a shared field itself).
  struct Names {
    const char* node = nullptr;
    const char* forwardKey = nullptr;
    const char* enableKey = nullptr;
    const char* backKey = nullptr;
    const char* speed = nullptr;
    const char* minValue = nullptr;
    const char* maxValue = nullptr;
    const char* axis = nullptr;
    const char* forwardPos = nullptr;
    const char* rearPos = nullptr;
  };

  Kind kind = Kind::Hinge;
  const char* nodeField = "";  // the node's scene-file name, for the missing-reference log
  SceneObject* node = nullptr;
  int forwardKey = 0, enableKey = 0, backKey = 0;
  float speed = 0.0f;  // degrees (hinge) or units (slide) per second
  // Hinge: the stored local Euler angles (degrees, kept by the rig), the one the keys drive and
  // its limits in the read-back range [0, 360).
  Vec3* angles = nullptr;
  JointRules::Axis axis = JointRules::XAxis;
  float minValue = 0.0f, maxValue = 0.0f;
  // Slide: where the forward and the back keys take the node, in its parent's space.
  Vec3 forwardPos{0.0f}, rearPos{0.0f};

  // A hinge over angles, or a slide; nodeField names the node in the scene file.
  static RigJoint hinge(const char* nodeField, Vec3& angles);
  static RigJoint slide(const char* nodeField);

  // The motion-sound rule on this part's keys: forward steps, then back steps, pitching sound.
  void drive(AudioSource* sound, SceneRefs& refs, const Component& owner);
  // One frame's step, +1 forward or -1 back; an unset node is logged once through refs.
  void step(float direction, SceneRefs& refs, const Component& owner);

  // Calls bind(name, &RigJoint::member) for each field that names has a name for.
  template <class Bind>
  static void forEachField(const Names& names, Bind&& bind);
};

// The left and the right stabiliser leg, as both the rear arm and the front lift name them; the
// rig names the legs' shared "speed" itself.
inline constexpr RigJoint::Names kLeftLegNames{.node = "targetA_L",
                                               .forwardKey = "KeyFOR_L",
                                               .enableKey = "KeyAB_L",
                                               .backKey = "KeyBAK_L",
                                               .forwardPos = "forwardPos_L",
                                               .rearPos = "rearPos_L"};
inline constexpr RigJoint::Names kRightLegNames{.node = "targetB_R",
                                                .forwardKey = "KeyFOR_R",
                                                .enableKey = "KeyAB_R",
                                                .backKey = "KeyBAK_R",
                                                .forwardPos = "forwardPos_R",
                                                .rearPos = "rearPos_R"};

template <class Bind>
void RigJoint::forEachField(const Names& names, Bind&& bind) {
  const auto named = [&](const char* name, auto member) {
    if (name) bind(name, member);
  };
  named(names.node, &RigJoint::node);
  named(names.forwardKey, &RigJoint::forwardKey);
  named(names.enableKey, &RigJoint::enableKey);
  named(names.backKey, &RigJoint::backKey);
  named(names.speed, &RigJoint::speed);
  named(names.minValue, &RigJoint::minValue);
  named(names.maxValue, &RigJoint::maxValue);
  named(names.axis, &RigJoint::axis);
  named(names.forwardPos, &RigJoint::forwardPos);
  named(names.rearPos, &RigJoint::rearPos);
}
