#include "vehicle/FrontLift.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "vehicle/JointRules.h"
#include "vehicle/RearArron.h"

void FrontLift::update() {
  AudioSource* sound = refs_.present(soundG, "soundG", *this) ? soundG->audioF : nullptr;
  JointRules::motionSound({KeyFOR_L, KeyAB_L, KeyBAK_L}, [this] { FrontliftupL(); }, [this] { FrontliftdowenL(); },
                          sound);
  JointRules::motionSound({KeyFOR_R, KeyAB_R, KeyBAK_R}, [this] { FrontliftupR(); }, [this] { FrontliftdowenR(); },
                          sound);
}

void FrontLift::FrontliftupL() { slide(targetA_L, "targetA_L", forwardPos_L); }
void FrontLift::FrontliftdowenL() { slide(targetA_L, "targetA_L", rearPos_L); }
void FrontLift::FrontliftupR() { slide(targetB_R, "targetB_R", forwardPos_R); }
void FrontLift::FrontliftdowenR() { slide(targetB_R, "targetB_R", rearPos_R); }

void FrontLift::slide(SceneObject* node, const char* field, Vec3 to) {
  if (refs_.present(node, field, *this)) JointRules::slideStep(*node, to, speed, Time::deltaTime());
}

void FrontLift::describe(ClassBuilder<FrontLift>& c) {
  c.field("targetA_L", &FrontLift::targetA_L).field("targetB_R", &FrontLift::targetB_R)
   .field("speed", &FrontLift::speed)
   .field("KeyFOR_L", &FrontLift::KeyFOR_L).field("KeyAB_L", &FrontLift::KeyAB_L)
   .field("KeyBAK_L", &FrontLift::KeyBAK_L)
   .field("forwardPos_L", &FrontLift::forwardPos_L).field("rearPos_L", &FrontLift::rearPos_L)
   .field("KeyFOR_R", &FrontLift::KeyFOR_R).field("KeyAB_R", &FrontLift::KeyAB_R)
   .field("KeyBAK_R", &FrontLift::KeyBAK_R)
   .field("forwardPos_R", &FrontLift::forwardPos_R).field("rearPos_R", &FrontLift::rearPos_R)
   .field("soundG", &FrontLift::soundG);
  c.op("FrontliftupL", &FrontLift::FrontliftupL).op("FrontliftdowenL", &FrontLift::FrontliftdowenL)
   .op("FrontliftupR", &FrontLift::FrontliftupR).op("FrontliftdowenR", &FrontLift::FrontliftdowenR);
}
