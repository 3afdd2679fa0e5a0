/*
 * Polls the scene once a frame for two kinds of event, newly started sounds and tool strikes, and
 * turns them into at most one rumble pulse. Sounds are detected by comparing play counts with
 * those kept in plays_ from the previous frame. Strikes are collected from RockStrike components,
 * which a periodic scan attaches to matching trigger volumes.
 */
#include "vehicle/PadRumble.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "vehicle/RockStrike.h"

namespace {
constexpr float kScanSeconds = 1.0f;  // tools a level switches on later are found this soon
}  // namespace

void PadRumble::lateUpdate() {
  bool fell = false;
  const bool hit = soundStarted(fell);
  // Polled even when a sound already decides the pulse, so that its strikes are cleared now and
  // don't cause a late knock in a later frame.
  const bool struck = rockStruck();
  // One pulse a frame at most, the longer one winning.
  if (fell)
    Input::rumble(fallStrength, fallSeconds);
  else if (hit)
    Input::rumble(hitStrength, hitSeconds);
  else if (struck)
    Input::rumble(strikeStrength, strikeSeconds);
}

bool PadRumble::soundStarted(bool& fell) {
  // Replaces plays_ at the end, so sounds that are gone or have changed to another clip drop out,
  // and count as first seen if they return.
  std::map<const AudioSource*, long> seen;
  bool hit = false;
  for (AudioSource* source : SceneObject::findObjectsOfType<AudioSource>()) {
    const bool isHit = source->clip.id == hitClip, isFall = source->clip.id == fallClip;
    if (!isHit && !isFall) continue;
    seen[source] = source->playCount;
    // Only a rise counts: going from 3 to 5 between frames gives one hit, not two.
    const auto before = plays_.find(source);
    // A sound seen for the first time only sets its count: loading a level is no hit.
    if (before == plays_.end() || source->playCount <= before->second) continue;
    hit = hit || isHit;
    fell = fell || isFall;
  }
  plays_ = std::move(seen);
  return hit;
}

bool PadRumble::rockStruck() {
  // Unscaled time keeps the scans coming while game time is slowed or stopped. The initial -1
  // makes an ordinary short first frame scan at once.
  sinceScan_ += Time::unscaledDeltaTime();
  if (sinceScan_ < 0.0f || sinceScan_ >= kScanSeconds) watchTools();
  bool struck = false;
  for (RockStrike* tool : SceneObject::findObjectsOfType<RockStrike>()) {
    struck = struck || tool->strikes > 0;
    // Reading consumes the strikes, so each is reported in one frame only. The loop must visit
    // every tool rather than stop at the first hit.
    tool->strikes = 0;
  }
  return struck;
}

// Every tool's trigger volume, switched on or not, gets a RockStrike once.
void PadRumble::watchTools() {
  sinceScan_ = 0.0f;
  for (Collider* volume : SceneObject::findObjectsOfType<Collider>(true)) {
    SceneObject& tool = volume->object();
    // The RockStrike test makes repeated scans harmless; it also means the rock lists are copied
    // once, and later changes to them don't reach tools already fitted.
    if (!volume->isTrigger || tool.getComponent<RockStrike>()) continue;
    if (std::find(toolTags.begin(), toolTags.end(), tool.tag()) == toolTags.end()) continue;
    RockStrike* strike = tool.addComponent<RockStrike>();
    if (!strike) continue;
    strike->rockTags = rockTags;
    strike->rockObjectives = rockObjectives;
  }
}

void PadRumble::describe(ClassBuilder<PadRumble>& c) {
  c.field("hitClip", &PadRumble::hitClip)
      .field("fallClip", &PadRumble::fallClip)
      .field("hitStrength", &PadRumble::hitStrength)
      .field("hitSeconds", &PadRumble::hitSeconds)
      .field("fallStrength", &PadRumble::fallStrength)
      .field("fallSeconds", &PadRumble::fallSeconds)
      .field("toolTags", &PadRumble::toolTags)
      .field("rockTags", &PadRumble::rockTags)
      .field("rockObjectives", &PadRumble::rockObjectives)
      .field("strikeStrength", &PadRumble::strikeStrength)
      .field("strikeSeconds", &PadRumble::strikeSeconds);
}
