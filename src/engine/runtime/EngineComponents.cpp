// The engine's own components, as scene files name them.
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/EventTrigger.h"
#include "platform/FracturedObject.h"
#include "platform/HudMarker.h"
#include "platform/HudMarkerManager.h"
#include "platform/Image.h"
#include "platform/KeyBinding.h"
#include "platform/Light.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/PathTween.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/TouchButton.h"
#include "platform/TouchStick.h"
#include "platform/TweenAnimation.h"
#include "platform/WheelCollider.h"

// Makes the engine's own component types known to the registry, each under the string that files
// use for it. An event-list call such as "Button.op" is split at the dot and its first half is
// looked up under exactly this spelling, so changing a string here breaks files that still use the
// old one, even if the C++ class keeps its name. The registry keeps the first description it gets
// for a name, so running this again does no harm. A new engine component needs its line here
// before it can be found by name.
void registerEngineComponents(Registry& r) {
  r.add<MeshRenderer>("MeshRenderer");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<MeshCollider>("MeshCollider");
  r.add<Rigidbody>("Rigidbody");
  r.add<WheelCollider>("WheelCollider");
  r.add<AudioSource>("AudioSource");
  r.add<Light>("Light");
  r.add<Camera>("Camera");
  r.add<Canvas>("Canvas");
  r.add<CanvasGroup>("CanvasGroup");
  r.add<RectTransform>("RectTransform");
  r.add<Image>("Image");
  r.add<RawImage>("RawImage");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<EventTrigger>("EventTrigger");
  r.add<HudMarker>("HudMarker");
  r.add<HudMarkerManager>("HudMarkerManager");
  r.add<TweenAnimation>("TweenAnimation");
  r.add<PathTween>("PathTween");
  r.add<ParticleEffect>("ParticleEffect");
  r.add<TouchButton>("TouchButton");
  r.add<TouchStick>("TouchStick");
  r.add<KeyBinding>("KeyBinding");
  r.add<FracturedObject>("FracturedObject");
}
