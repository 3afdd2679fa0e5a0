#pragma once
// The scripted tree scene: the rear arm takes a tree, its pieces fall off in two timed waves
// under a particle effect, the trunk drops, and behind a black fade the arm, camera and vehicle
// are put back. Each run is a third of the mission: after the first and second the briefing
// opens again for the next tree, after the third the level is completed.

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"
#include "platform/Tween.h"

class ArmRig;
class GameManager;
class Image;
class MissionUI;
class SceneObject;
template <class T>
class ClassBuilder;

class scenehandler : public Component {
 public:
  SceneObject* treearm = nullptr;       // turned to (80, 0, 0) before the tree is taken
  SceneObject* treearm2 = nullptr;      // turned while the tree is held
  SceneObject* treeparent = nullptr;    // holder the tree is placed under
  SceneObject* vehcile = nullptr;       // the vehicle, with its Rigidbody
  SceneObject* camerarig = nullptr;     // the normal game camera, back on at reset
  SceneObject* camera = nullptr;        // the scene camera, off at reset
  SceneObject* faketree = nullptr;      // the tree of the current run
  SceneObject* arrow2 = nullptr;        // not read
  SceneObject* treeparticle = nullptr;  // shown while the pieces fall
  SceneObject* arrow_1 = nullptr;       // arm part turned back to zero first
  GameManager* gm = nullptr;            // looked up at start
  MissionUI* MUI = nullptr;             // looked up at start
  int count = 0;                        // runs completed in this level, 0 to 3
  ArmRig* obj = nullptr;                // the rear arm rig, looked up at start
  Vec3 v{0.0f}, v1{0.0f};               // not read
  ArmRig* RA = nullptr;                 // the rear arm rig as set in the scene

  // count 0; finds the scene's GameManager, MissionUI and arm rig.
  void start() override;
  // Starts one run of the tree scene with this tree (from a scene event list).
  void treescene(SceneObject* tree);
  // Waits `time` s, then lets the piece fall: detached, with a body and a convex collider.
  Sequence addrigidbody(SceneObject* tree, float time);
  // Waits `time` s, then hides the piece's mesh.
  Sequence remove(SceneObject* tree, float time);
  // Waits `time` s, then the reset behind a black fade, then briefing or completion.
  Sequence resetposition(float time);

  static void describe(ClassBuilder<scenehandler>& c);

 private:
  // The steps of a run, each started by the completion of the one before.
  void raiseArm(SceneObject* tree);
  void takeTree(SceneObject* tree);
  void holdTree(SceneObject* tree);
  void firstWave(SceneObject* tree);
  void secondWave(SceneObject* tree);
  void dropTrunk(SceneObject* tree);
  void startWave(SceneObject* tree, int pieces, float fallDelay, float vanishAfter);
  void resetBehindBlack(Image* black);
  void afterReset(Image* black);
  // Turns node over `seconds`, linear, then runs `then`; a missing node is logged and only
  // its motion is lost: `then` still runs after `seconds`, so a run keeps its timing and ends.
  void turn(SceneObject* node, const char* field, Vec3 eulerDegrees, float seconds, std::function<void()> then);
  // The overlay's alpha to `alpha` over 1 s, linear; without an overlay, the time alone.
  TweenHandle fade(Image* black, float alpha);
  static void letFall(SceneObject& piece);
  SceneRefs refs_;
};
