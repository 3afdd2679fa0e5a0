#pragma once
// A left and a right sliding front part, moved towards their end positions while their keys
// are held, sounding through the rear rig's hydraulic sound.

#include "platform/Component.h"
#include "platform/Math.h"
#include "vehicle/SceneRefCheck.h"

class RearArron;
class SceneObject;
template <class T> class ClassBuilder;

class FrontLift : public Component {
 public:
  SceneObject* targetA_L = nullptr;  // left sliding part
  SceneObject* targetB_R = nullptr;  // right sliding part
  float speed = 0.0f;                // units per second, both parts
  int KeyFOR_L = 0, KeyAB_L = 0, KeyBAK_L = 0;
  Vec3 forwardPos_L{0.0f}, rearPos_L{0.0f};  // local positions in the part's parent space
  int KeyFOR_R = 0, KeyAB_R = 0, KeyBAK_R = 0;
  Vec3 forwardPos_R{0.0f}, rearPos_R{0.0f};
  RearArron* soundG = nullptr;  // whose audioF pitch it sets

  void update() override;  // left part, then right part, by the motion-sound rule

  void FrontliftupL();     // left part towards forwardPos_L
  void FrontliftdowenL();  // left part towards rearPos_L
  void FrontliftupR();     // right part towards forwardPos_R
  void FrontliftdowenR();  // right part towards rearPos_R

  static void describe(ClassBuilder<FrontLift>& c);

 private:
  void slide(SceneObject* node, const char* field, Vec3 to);
  SceneRefCheck refs_;
};
