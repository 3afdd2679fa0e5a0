/*
 * Runs one tree through a chain of timed tweens and counts the runs of a mission. treescene starts
 * the chain, and each step hands the tree to the next through a completion callback, up to the
 * dropped trunk. From there the resetposition sequence fades to black, resetBehindBlack puts the
 * parts back out of sight, and afterReset opens the briefing or completes the level. The reset
 * finds the tree through faketree, not through the callbacks, and count carries over between runs,
 * so runs must not overlap.
 */
#include "flow/scenehandler.h"

#include "flow/GameManager.h"
#include "flow/HudSwitch.h"
#include "flow/MissionUI.h"
#include "platform/Image.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Registry.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "shared/ArmRig.h"

namespace {
// The tree's pose in the arm's holder.
constexpr Vec3 kHeldPosition{-0.3891476f, 0.3334993f, 0.2601673f};
constexpr Vec3 kHeldRotation{9.732f, 13.424f, 101.726f};
constexpr Vec3 kHeldScale{0.3287359f, 0.3287357f, 0.3287361f};
// Arm poses, local Euler angles in degrees.
constexpr Vec3 kArrow4Holding{170.0f, -76.77301f, 0.0f};
constexpr Vec3 kArrow4Rest{170.0f, 0.0f, 0.0f};
constexpr Vec3 kTreeArmRaised{80.0f, 0.0f, 0.0f};
constexpr Vec3 kTreeArm2Shaking{0.0f, -85.25f, -32.58f};
constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};
// The tree's swings while its pieces fall, local positions.
constexpr Vec3 kFirstSwing{-1.34f, 0.14f, 0.45f};
constexpr Vec3 kSecondSwing{0.81f, 0.59f, 0.02f};
// Scales the fill bar; afterReset compares count with its own literal 2, so both must change
// together.
constexpr int kRunsPerMission = 3;
constexpr float kFadeSeconds = 1.0f;
}  // namespace

void scenehandler::start() {
  count = 0;
  // A failed search leaves the pointer as it was, so a reference set beforehand survives.
  if (auto* found = SceneObject::findObjectOfType<GameManager>()) gm = found;
  if (auto* found = SceneObject::findObjectOfType<MissionUI>()) MUI = found;
  if (auto* found = SceneObject::findObjectOfType<ArmRig>()) obj = found;
}

// ---------------------------------------------------------------- one run

void scenehandler::treescene(SceneObject* tree) {
  if (!refs_.need(*this, tree, "treescene's tree")) return;
  // Kept because resetBehindBlack gets no tree passed to it.
  faketree = tree;
  if (refs_.need(*this, obj, "obj")) obj->setArrow4Rotation(kArrow4Holding);
  turn(arrow_1, "arrow_1", kZero, 1.0f, [this, tree] { raiseArm(tree); });
}

void scenehandler::raiseArm(SceneObject* tree) {
  if (refs_.need(*this, RA, "RA")) RA->storeArrow1Rotation(kZero);
  turn(treearm, "treearm", kTreeArmRaised, 1.0f, [this, tree] { takeTree(tree); });
}

void scenehandler::takeTree(SceneObject* tree) {
  // The held pose is local to treeparent, so the tree is put under it first. Move and rotation
  // take 0 s while the scale runs for 1 s; the move alone carries the chain, so holdTree begins
  // before the scaling ends.
  if (refs_.need(*this, treeparent, "treeparent")) tree->setParent(treeparent, true);
  Tween::localMove(*tree, kHeldPosition, 0.0f).setEase(Ease::Linear).onComplete([this, tree] { holdTree(tree); });
  Tween::localRotate(*tree, kHeldRotation, 0.0f);
  Tween::localScale(*tree, kHeldScale, 1.0f);
}

void scenehandler::holdTree(SceneObject* tree) {
  if (refs_.need(*this, treeparticle, "treeparticle")) treeparticle->setActive(true);
  turn(treearm2, "treearm2", kTreeArm2Shaking, 2.0f, [this, tree] { firstWave(tree); });
}

void scenehandler::firstWave(SceneObject* tree) {
  // Pieces fall at 0, 0.5, 1 and 1.5 s and are hidden 5 s after their fall. The last one leaves
  // before the 2 s swing ends, which lets secondWave count its own pieces from child 0 again.
  startWave(tree, 4, 0.0f, 5.0f);
  Tween::localMove(*tree, kFirstSwing, 2.0f).setEase(Ease::Linear).onComplete([this, tree] { secondWave(tree); });
}

void scenehandler::secondWave(SceneObject* tree) {
  // Five pieces fall at 1, 1.5, 2, 2.5 and 3 s from here and are hidden 4 s after their fall. With
  // the four before them, a tree needs at least nine children.
  startWave(tree, 5, 1.0f, 4.0f);
  Tween::localMove(*tree, kSecondSwing, 2.0f).setDelay(1.0f).setEase(Ease::Linear).onComplete([this, tree] {
    // The tree is already at this position, so the tween is just a 1 s pause. The trunk drops
    // about 4 s after this step began (1 s delay, 2 s swing, 1 s pause), a second after the last
    // piece.
    Tween::localMove(*tree, kSecondSwing, 0.0f).setDelay(1.0f).setEase(Ease::Linear).onComplete([this, tree] {
      dropTrunk(tree);
    });
  });
}

void scenehandler::startWave(SceneObject* tree, int pieces, float fallDelay, float vanishAfter) {
  // The pieces are taken by index now: earlier waves have already detached theirs.
  std::vector<SceneObject*> wave;
  for (int k = 0; k < pieces; ++k) wave.push_back(tree->child(k));
  for (int k = 0; k < pieces; ++k) {
    if (!wave[k]) {
      refs_.report(*this, "the tree " + tree->path() + " has too few pieces for its falling waves");
      // k still advances, so the remaining pieces keep their times.
      continue;
    }
    const float falls = fallDelay + 0.5f * k;
    startSequence(addrigidbody(wave[k], falls));
    startSequence(remove(wave[k], falls + vanishAfter));
  }
}

void scenehandler::dropTrunk(SceneObject* tree) {
  if (refs_.need(*this, treeparticle, "treeparticle")) treeparticle->setActive(false);
  letFall(*tree);
  startSequence(resetposition(1.0f));
}

Sequence scenehandler::addrigidbody(SceneObject* tree, float time) {
  co_await Wait::seconds(time);
  // The piece can be destroyed during the wait, so it is tested afterwards.
  if (tree && !tree->isDestroyed()) letFall(*tree);
}

Sequence scenehandler::remove(SceneObject* tree, float time) {
  co_await Wait::seconds(time);
  if (!tree || tree->isDestroyed()) co_return;
  // Just the renderer goes off; the object itself is not destroyed.
  if (auto* mesh = tree->getComponent<MeshRenderer>()) mesh->setEnabled(false);
}

// Shared by the pieces and the trunk. Detaching comes first, so a piece no longer follows the
// tree's swing once it has a body.
void scenehandler::letFall(SceneObject& piece) {
  piece.setParent(nullptr, true);
  piece.addComponent<Rigidbody>();
  piece.addComponent<MeshCollider>()->convex = true;
}

// ---------------------------------------------------------------- the reset

Sequence scenehandler::resetposition(float time) {
  co_await Wait::seconds(time);
  Image* black = refs_.need(*this, gm, "gm") ? refs_.need(*this, gm->blackscreen, "gm.blackscreen") : nullptr;
  // The overlay is made transparent before it is switched on, or it could flash at its old alpha.
  if (black) {
    black->color.a = 0.0f;
    black->object().setActive(true);
  }
  fade(black, 1.0f).onComplete([this, black] { resetBehindBlack(black); });
}

void scenehandler::resetBehindBlack(Image* black) {
  ++count;
  if (refs_.need(*this, vehcile, "vehcile"))
    if (auto* body = vehcile->getComponent<Rigidbody>()) body->setConstraints(Rigidbody::FreezeNone);
  if (refs_.need(*this, camerarig, "camerarig")) camerarig->setActive(true);
  if (refs_.need(*this, camera, "camera")) camera->setActive(false);
  // Turns of 0 s without a callback: no later step waits for them, and the black overlay hides the
  // jump.
  turn(treearm, "treearm", kZero, 0.0f, nullptr);
  turn(treearm2, "treearm2", kZero, 0.0f, nullptr);
  if (refs_.need(*this, faketree, "faketree")) {
    // The pieces of both waves are detached by now, so child 0 is the first of what is left.
    if (SceneObject* first = faketree->child(0))
      first->setActive(true);
    else
      refs_.report(*this, "the tree " + faketree->path() + " has no child to switch on at reset");
    if (auto* collider = faketree->getComponent<MeshCollider>()) SceneObject::destroy(*collider);
  }
  if (refs_.need(*this, obj, "obj")) obj->setArrow4Rotation(kArrow4Rest);
  turn(treearm2, "treearm2", kZero, 0.0f, nullptr);
  if (refs_.need(*this, treeparticle, "treeparticle")) treeparticle->setActive(false);
  // count was raised above, so the three runs fill the bar to 1/3, 2/3 and 1; without the cast the
  // first two would divide to 0.
  if (gm && refs_.need(*this, gm->FillBar, "gm.FillBar"))
    Tween::fillAmount(*gm->FillBar, static_cast<float>(count) / kRunsPerMission, kFadeSeconds).setEase(Ease::Linear);
  fade(black, 0.0f).onComplete([this, black] { afterReset(black); });
}

void scenehandler::afterReset(Image* black) {
  if (black) black->object().setActive(false);
  if (count <= 2) {
    if (!refs_.need(*this, MUI, "MUI")) return;
    MUI->currentPage = 0;
    MUI->active = false;
    MUI->btnOpenBriefing();
  } else {
    if (refs_.need(*this, gm, "gm")) gm->LevelComplete();
    HudSwitch::setDrawing(*this, refs_, false);
    // Back to 0, so the next run counts as the first of a new mission.
    count = 0;
  }
}

void scenehandler::turn(SceneObject* node, const char* field, Vec3 eulerDegrees, float seconds,
                        std::function<void()> then) {
  TweenHandle tween = refs_.need(*this, node, field) ? Tween::localRotate(*node, eulerDegrees, seconds)
                                                     : Tween::wait(object(), seconds);
  tween.setEase(Ease::Linear);
  // An empty function is not registered, because calling an empty std::function throws.
  if (then) tween.onComplete(std::move(then));
}

TweenHandle scenehandler::fade(Image* black, float alpha) {
  TweenHandle tween = black ? Tween::alpha(*black, alpha, kFadeSeconds) : Tween::wait(object(), kFadeSeconds);
  tween.setEase(Ease::Linear);
  return tween;
}

void scenehandler::describe(ClassBuilder<scenehandler>& c) {
  c.field("treearm", &scenehandler::treearm)
      .field("treearm2", &scenehandler::treearm2)
      .field("treeparent", &scenehandler::treeparent)
      .field("vehcile", &scenehandler::vehcile)
      .field("camerarig", &scenehandler::camerarig)
      .field("camera", &scenehandler::camera)
      .field("faketree", &scenehandler::faketree)
      .field("arrow2", &scenehandler::arrow2)
      .field("treeparticle", &scenehandler::treeparticle)
      .field("arrow_1", &scenehandler::arrow_1)
      .field("gm", &scenehandler::gm)
      .field("MUI", &scenehandler::MUI)
      .field("count", &scenehandler::count)
      .field("obj", &scenehandler::obj)
      .field("v", &scenehandler::v)
      .field("v1", &scenehandler::v1)
      .field("RA", &scenehandler::RA);
  c.op("treescene", &scenehandler::treescene)
      .op("addrigidbody", &scenehandler::addrigidbody)
      .op("remove", &scenehandler::remove)
      .op("resetposition", &scenehandler::resetposition);
}
