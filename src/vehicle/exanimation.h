#pragma once
// A self-running work cycle of a digging machine model, built from chained linear tweens:
// drive to the dig, lower the arm, scoop, lift, drive to the dump, turn, tip, dust and a
// growing dirt pile, turn back, and again. No player input; it moves the nodes it is given.
//
// One cycle lasts 11 * speed + 3 seconds (25 s with the default speed).

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class SceneObject;
template <class T>
class ClassBuilder;

class exanimation : public Component {
 public:
  SceneObject* vehcile = nullptr;   // the whole machine, moved in its parent's space
  SceneObject* arm = nullptr;       // the boom
  SceneObject* elbow = nullptr;     // the second arm segment
  SceneObject* hand = nullptr;      // the bucket
  SceneObject* handmesh = nullptr;  // the load in the bucket, shown from the scoop on
  SceneObject* particle = nullptr;  // the dust at the dump
  SceneObject* dirt = nullptr;      // the pile; its first six children grow at each dump
  float speed = 2.0f;               // seconds per step (the dirt growth takes 3 s)

  // Growth of each dirt child's y scale per dump, and its duration in seconds.
  static constexpr float DirtGrowth = 0.16f;
  static constexpr float DirtSeconds = 3.0f;
  static constexpr int DirtChildren = 6;

  void start() override;  // starts the cycle
  void repeat();          // step 1; the last step calls it again

  static void describe(ClassBuilder<exanimation>& c);

 private:
  // The steps after step 1, each started by the completion of the one before.
  void step2();
  void step3();
  void step4();
  void step5();
  void step6();
  void step7();
  void step8();
  void step9();
  void step10();
  void step11();
  void step12();
  void step13();
  bool ready();

  SceneRefs refs_;
  bool warnedDirt_ = false;
};
