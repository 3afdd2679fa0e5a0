#pragma once
// The motion rules shared by every manually driven part of the machine: the rear arm, the
// front loader, the hinged attachment. Parts move by a fixed rate per second while their keys
// are held; the hydraulic sound only changes pitch.

#include <utility>
#include <vector>

#include "platform/Codec.h"
#include "platform/Math.h"

class SceneObject;
class AudioSource;

namespace JointRules {

// Pitch of the hydraulic sound while a part moves, and after a direction key is let go.
constexpr float MovingPitch = 1.14f;
constexpr float RestPitch = 1.0f;

// Which stored Euler angle a joint's keys drive (x = 0, y = 1, z = 2).
enum Axis : int { XAxis = 0, YAxis = 1, ZAxis = 2 };
// Scene-file names of the axis enumerations.
std::vector<std::pair<const char*, int>> axisNames();

// Moves current along the straight line to target by at most maxDistance, stopping exactly on it.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

// Slide step: node's local position moves towards target (parent space) at speed units/s for dt s.
void slideStep(SceneObject& node, Vec3 target, float speed, float dt);

// Clamped joint step: the stored angle picked by axis moves by direction * speed * dt degrees,
// is clamped to [minimum, maximum] afterwards, and node's local rotation is rebuilt from all
// three stored angles. An axis outside 0...2 steps nothing but still applies the angles.
void clampedJointStep(SceneObject& node, Vec3& stored, int axis, float direction, float speed, float minimum,
                      float maximum, float dt);

// Motion-sound rule for one direction of a part: true when the part moves this frame (enable
// and key held; pitch 1.14), else a release of key sets pitch 1.0. A part asks for forward,
// then, independently, for back. sound may be null: the motion still runs.
bool motionSound(int key, int enable, AudioSource* sound);

// The two halves of a hydraulic cylinder, or a linkage pair (either may be unset).
struct CylinderPair {
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;
};

// Piston pair alignment: p turns its forward axis at q, then q at p, each keeping its own up
// axis as the hint. Skipped unless both are set.
void alignPair(SceneObject* p, SceneObject* q);
void alignPair(const CylinderPair& pair);

}  // namespace JointRules

template <>
struct EnumNames<JointRules::Axis> {
  static auto names() { return JointRules::axisNames(); }
};
