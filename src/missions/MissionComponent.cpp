/*
 * Gives mission objectives their shared helpers: delayed switches, joint turns, vehicle freezing,
 * the progress bar and guarded callbacks. Each scene reference goes through refs_ before use, so a
 * missing one is reported and its step skipped. Callbacks that may run after the component is gone
 * are wrapped by whileAlive.
 */
#include "missions/MissionComponent.h"

#include "flow/GameManager.h"
#include "flow/HudSwitch.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

Sequence MissionComponent::onoff(SceneObject* obj, bool value, float time) {
  co_await Wait::seconds(time);
  // Checked only after the wait, so a missing object is reported when the switch is due, not when
  // the sequence starts.
  if (refs_.need(*this, obj, "onoff object")) obj->setActive(value);
}

Sequence MissionComponent::onoffmesh(SceneObject* obj, bool value, float time) {
  co_await Wait::seconds(time);
  if (!refs_.need(*this, obj, "onoffmesh object")) co_return;
  MeshRenderer* mesh = obj->getComponent<MeshRenderer>();
  if (!mesh) {
    // The object's path is part of the key, so two objects lacking a renderer are reported
    // separately.
    refs_.report(*this, "onoffmesh:" + obj->path(), obj->path() + " has no MeshRenderer to switch");
    co_return;
  }
  mesh->setEnabled(value);
}

SceneObject* MissionComponent::childOf(SceneObject* parent, int index, const char* field) {
  if (!refs_.need(*this, parent, field)) return nullptr;
  if (SceneObject* child = parent->child(index)) return child;
  // Builds a key per child, such as "car.child2", so one missing child does not silence the report
  // for another.
  const std::string key = std::string(field) + ".child" + std::to_string(index);
  refs_.report(*this, key, std::string(field) + " (" + parent->path() + ") has no child #" + std::to_string(index));
  return nullptr;
}

void MissionComponent::turn(SceneObject* joint, const char* field, Vec3 to, float seconds, std::function<void()> next) {
  // Without the joint only the motion goes: the next step still waits its time.
  TweenHandle tween =
      refs_.need(*this, joint, field) ? Tween::localRotate(*joint, to, seconds) : Tween::wait(object(), seconds);
  tween.setEase(Ease::Linear);
  // The tween may belong to the joint, which can outlive this component, hence the guard around
  // next.
  if (next) tween.onComplete(whileAlive(std::move(next)));
}

void MissionComponent::freeze(SceneObject* vehcile) {
  if (!refs_.need(*this, vehcile, "vehcile")) return;
  if (Rigidbody* body = vehcile->getComponent<Rigidbody>(); refs_.need(*this, body, "vehcile's Rigidbody"))
    body->setConstraints(Rigidbody::FreezeAll);
}

void MissionComponent::release(SceneObject* vehcile) {
  if (!refs_.need(*this, vehcile, "vehcile")) return;
  if (Rigidbody* body = vehcile->getComponent<Rigidbody>(); refs_.need(*this, body, "vehcile's Rigidbody"))
    body->setConstraints(Rigidbody::FreezeNone);
}

void MissionComponent::fillBar(GameManager* gm, float to, float seconds) {
  // The order matters: gm->FillBar may be read only once gm is known to be set.
  if (!refs_.need(*this, gm, "gm") || !refs_.need(*this, gm->FillBar, "gm.FillBar")) return;
  Tween::fillAmount(*gm->FillBar, to, seconds).setEase(Ease::Linear);
}

void MissionComponent::playIfQuiet(AudioSource* sound, const char* field) {
  if (refs_.need(*this, sound, field) && !sound->isPlaying()) sound->play();
}

void MissionComponent::hideAllMarkers() { HudSwitch::setDrawing(*this, refs_, false); }

GameManager* MissionComponent::findGameManager() {
  GameManager* gm = SceneObject::findObjectOfType<GameManager>(true);
  if (!gm) refs_.report(*this, "gm", "no GameManager in the scene for " + pathForLog());
  return gm;
}

std::function<void()> MissionComponent::whileAlive(std::function<void()> f) {
  // Holds a weak reference on purpose: a shared one would keep the flag alive and the test below
  // would always pass. The flag goes with the component, after which f is skipped.
  return [alive = std::weak_ptr<bool>(alive_), f = std::move(f)] {
    if (!alive.expired()) f();
  };
}

std::string MissionComponent::pathForLog() const { return object().path(); }
