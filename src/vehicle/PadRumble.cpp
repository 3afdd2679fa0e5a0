#include "vehicle/PadRumble.h"

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

void PadRumble::lateUpdate() {
  std::map<const AudioSource*, long> seen;
  bool hit = false, fell = false;
  for (AudioSource* source : SceneObject::findObjectsOfType<AudioSource>()) {
    const bool isHit = source->clip.id == hitClip, isFall = source->clip.id == fallClip;
    if (!isHit && !isFall) continue;
    seen[source] = source->playCount;
    const auto before = plays_.find(source);
    // A sound seen for the first time only sets its count: loading a level is no hit.
    if (before == plays_.end() || source->playCount <= before->second) continue;
    hit = hit || isHit;
    fell = fell || isFall;
  }
  plays_ = std::move(seen);
  // One pulse a frame at most, the longer one winning.
  if (fell)
    Input::rumble(fallStrength, fallSeconds);
  else if (hit)
    Input::rumble(hitStrength, hitSeconds);
}

void PadRumble::describe(ClassBuilder<PadRumble>& c) {
  c.field("hitClip", &PadRumble::hitClip)
      .field("fallClip", &PadRumble::fallClip)
      .field("hitStrength", &PadRumble::hitStrength)
      .field("hitSeconds", &PadRumble::hitSeconds)
      .field("fallStrength", &PadRumble::fallStrength)
      .field("fallSeconds", &PadRumble::fallSeconds);
}
