/*
 * Runs the drilling objectives and, separately, counts the loose chunks of fractured walls. For a
 * drill, contact with a breakable object sets allow and starts demolish, and update keeps the
 * effects going while allow is set. After its wait demolish goes on only if the flags are still
 * set; it then breaks the object, calls advanceStage, raises count and fills the bar. breakstones
 * uses advanceStage to prepare the next stone and move the water, while WallChunk shares none of
 * this and has its own count.
 */
#include "missions/Demolition.h"

#include "flow/GameManager.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/HudMarker.h"
#include "platform/Log.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenAnimation.h"
#include "progress/Preferences.h"

namespace {
constexpr float kPiecesSettle = 0.5f;  // seconds between the break and its count
constexpr float kFillSeconds = 1.0f;
}  // namespace

// ---------------------------------------------------------------- the shared drill

template <class Self> void DrillObjective<Self>::onEnable() {
  // Only the first activation resets the drill; disabling and enabling it again keeps the
  // progress.
  if (activated_) return;
  activated_ = true;
  allow = false;
  allowcount = false;
  count = 0;
  gm = findGameManager();
}

template <class Self> void DrillObjective<Self>::onTriggerStay(SceneObject& other) {
  // The contact is reported repeatedly while it lasts; testing allow keeps each report from
  // starting another demolish.
  if (!breakable(other) || allow) return;
  allow = true;
  allowcount = true;
  fakeobj = &other;
  startSequence(demolish(kBreakSeconds));
}

template <class Self> void DrillObjective<Self>::onTriggerExit(SceneObject& other) {
  // Removing the broken object's collider ends its contact, but the object did not leave.
  if (!breakable(other) || other.id() == brokenId_) return;
  allow = false;
  allowcount = false;
  setShaking(false);
}

// The effects are set again on every update from allow alone, so clearing that flag is enough to
// stop the particles and the shaking.
template <class Self> void DrillObjective<Self>::update() {
  if (allow) {
    if (refs_.need(*this, handparticle, "handparticle")) handparticle->setActive(true);
    setShaking(true);
    playIfQuiet(drillSound, "drillSound");
  } else {
    if (refs_.need(*this, handparticle, "handparticle")) handparticle->setActive(false);
    setShaking(false);
  }
}

template <class Self> Sequence DrillObjective<Self>::demolish(float time) {
  co_await Wait::seconds(time);
  if (!allow || !allowcount) co_return;  // the contact was broken meanwhile
  // Cleared before the pieces settle, so contact with another object can start the next drill
  // during that pause.
  allow = false;
  if (refs_.need(*this, handparticle, "handparticle")) handparticle->setActive(false);
  setShaking(false);
  if (fakeobj) breakApart(*fakeobj);
  co_await Wait::seconds(kPiecesSettle);
  // Takes the count before it is raised, so the first break passes 0, which is also the index of
  // the first stone stage.
  advanceStage(count);
  ++count;
  // The cast keeps the division fractional: with a total of 4, the first break fills the bar to
  // 0.25.
  fillBar(gm, static_cast<float>(count) / total, kFillSeconds);
  if (static_cast<float>(count) >= total) processcomplete.invoke();
}

template <class Self> bool DrillObjective<Self>::breakable(const SceneObject& other) const {
  return other.tag() == Tag || other.tag() == Tag1;
}

// Does nothing until a first contact has set fakeobj. An object without a TweenAnimation is
// reported but can still be drilled.
template <class Self> void DrillObjective<Self>::setShaking(bool on) {
  if (!fakeobj) return;
  TweenAnimation* shake = fakeobj->getComponent<TweenAnimation>();
  if (!shake) {
    refs_.report(*this, "shake:" + fakeobj->path(), fakeobj->path() + " has no TweenAnimation to shake");
    return;
  }
  if (on)
    shake->play();
  else
    shake->pause();
}

// brokenId_ is set before the collider goes, so that onTriggerExit can tell this loss of contact
// from a real exit. A Tag object has a BoxCollider and shows its whole form in children 1 and 2; a
// Tag1 object has a MeshCollider and its own renderer. In both, child 0 holds the broken pieces
// and is switched on last.
template <class Self> void DrillObjective<Self>::breakApart(SceneObject& target) {
  brokenId_ = target.id();
  if (target.tag() == Tag) {
    if (auto* box = target.getComponent<BoxCollider>(); refs_.need(*this, box, "fakeobj's BoxCollider"))
      SceneObject::destroy(*box);
    for (int i : {1, 2})
      if (SceneObject* part = childOf(&target, i, "fakeobj"))
        if (auto* mesh = part->getComponent<MeshRenderer>()) mesh->setEnabled(false);
  }
  if (target.tag() == Tag1) {
    if (auto* hull = target.getComponent<MeshCollider>(); refs_.need(*this, hull, "fakeobj's MeshCollider"))
      SceneObject::destroy(*hull);
    if (auto* mesh = target.getComponent<MeshRenderer>()) mesh->setEnabled(false);
  }
  if (SceneObject* pieces = childOf(&target, 0, "fakeobj")) pieces->setActive(true);
}

template <class Self> void DrillObjective<Self>::describeDrill(ClassBuilder<Self>& c) {
  c.field("vehcile", &Self::vehcile)
      .field("handparticle", &Self::handparticle)
      .field("fakeobj", &Self::fakeobj)
      .field("Tag", &Self::Tag)
      .field("Tag1", &Self::Tag1)
      .field("allow", &Self::allow)
      .field("allowcount", &Self::allowcount)
      .classField("count", &Self::count)
      .field("total", &Self::total)
      .field("processcomplete", &Self::processcomplete)
      .field("gm", &Self::gm)
      .field("drillSound", &Self::drillSound)
      .op("demolish", &Self::demolish);
}

// The template bodies live here, so each type that uses the drill needs its own instantiation
// line.
template class DrillObjective<BreakMountain>;
template class DrillObjective<breakstones>;

void BreakMountain::describe(ClassBuilder<BreakMountain>& c) { describeDrill(c); }

// ---------------------------------------------------------------- breakstones

namespace {
constexpr Vec3 kWaterTilt{90.00001f, 0.0f, -30.0f};
using C = StoneStage::Collider;
}  // namespace

// Entry i describes what follows break i + 1. An index of -1 means there is no next stone or
// marker. The extras ranges include both ends and follow on from each other, 0 to 4, 5 to 8 and 9
// to 13, so extrastones needs 14 entries in this order.
const std::array<StoneStage, 3> breakstones::stages{{
    {.nextStone = 1, .nextCollider = C::Mesh, .markerShown = 1,
     .waterPosition = {638.78f, 7.6f, -145.77f}, .waterRotation = kWaterTilt,
     .waterScale = {550.6304f, 556.2758f, 5.751059f}, .waterSeconds = 1,
     .firstExtra = 0, .lastExtra = 4, .extraY = -5, .logLine = "1", .logBeforeExtras = true, .markerHidden = 0},
    {.nextStone = 2, .nextCollider = C::Box, .markerShown = 2,
     .waterPosition = {646.49f, 7.6f, -172.38f}, .waterRotation = kWaterTilt,
     .waterScale = {585.8765f, 550.0803f, 5.751059f}, .waterSeconds = 3,
     .firstExtra = 5, .lastExtra = 8, .extraY = -3, .logLine = "2", .logBeforeExtras = false, .markerHidden = 1},
    {.nextStone = -1, .nextCollider = C::None, .markerShown = -1,
     .waterPosition = {615.6f, 7.6f, -227.33f}, .waterRotation = kWaterTilt,
     .waterScale = {584.4374f, 676.1397f, 5.751059f}, .waterSeconds = 3,
     .firstExtra = 9, .lastExtra = 13, .extraY = -3, .logLine = "2", .logBeforeExtras = false, .markerHidden = 2},
}};

// A count outside the table changes nothing in the scene, though demolish still counts the break.
// For countBefore 0, stone 1 is enabled, marker 1 appears and marker 0 is hidden.
void breakstones::advanceStage(int countBefore) {
  if (countBefore < 0 || countBefore >= static_cast<int>(stages.size())) return;
  const StoneStage& s = stages[countBefore];
  enableNextStone(s);
  marker(s.markerShown, true);
  moveWater(s);
  if (s.logBeforeExtras) {
    Log::line(s.logLine);
    sinkExtras(s);
  } else {
    sinkExtras(s);
    Log::line(s.logLine);
  }
  marker(s.markerHidden, false);
}

// The collider type must match the one on the stone: stone 1 is looked up with a MeshCollider,
// stone 2 with a BoxCollider. No stage enables stone 0.
void breakstones::enableNextStone(const StoneStage& s) {
  if (s.nextStone < 0) return;
  SceneObject* stone = entry(stones, s.nextStone, "stones");
  if (!stone) return;
  Component* collider = nullptr;
  if (s.nextCollider == C::Mesh) collider = stone->getComponent<MeshCollider>();
  if (s.nextCollider == C::Box) collider = stone->getComponent<BoxCollider>();
  if (refs_.need(*this, collider, s.nextCollider == C::Mesh ? "stones' MeshCollider" : "stones' BoxCollider"))
    collider->setEnabled(true);
}

// The three tweens share one duration and linear easing, so the water shifts, turns and resizes in
// step.
void breakstones::moveWater(const StoneStage& s) {
  if (!refs_.need(*this, water, "water")) return;
  Tween::localMove(*water, s.waterPosition, s.waterSeconds).setEase(Ease::Linear);
  Tween::localRotate(*water, s.waterRotation, s.waterSeconds).setEase(Ease::Linear);
  Tween::localScale(*water, s.waterScale, s.waterSeconds).setEase(Ease::Linear);
}

// extraY is the local height to reach, not a distance to drop. The second stage takes pieces 5 to
// 8 to -3, in one second whatever waterSeconds says.
void breakstones::sinkExtras(const StoneStage& s) {
  for (int i = s.firstExtra; i <= s.lastExtra; ++i)
    if (SceneObject* piece = entry(extrastones, i, "extrastones"))
      Tween::localMoveY(*piece, s.extraY, 1.0f).setEase(Ease::Linear);
}

void breakstones::marker(int index, bool shown) {
  if (index < 0) return;
  HudMarker* m = entry(h, index, "h");
  if (!m) return;
  if (shown)
    m->show();
  else
    m->hide();
}

void breakstones::describe(ClassBuilder<breakstones>& c) {
  describeDrill(c);
  c.field("water", &breakstones::water)
      .field("stones", &breakstones::stones)
      .field("extrastones", &breakstones::extrastones)
      .field("h", &breakstones::h);
}

// ---------------------------------------------------------------- WallChunk

namespace {
// The fractured-wall levels: chunks for a full bar and the sound each loose chunk plays.
struct WallLevel {
  int level;
  int chunks;
  // A pointer to member, because the table is built before a GameManager is found; it is resolved
  // through gm when a chunk comes loose.
  AudioSource* GameManager::*sound;
  const char* soundField;
};
const WallLevel kWallLevels[] = {
    {6, 60, &GameManager::wallbreak, "gm.wallbreak"},
    {10, 95, &GameManager::AC, "gm.AC"},
};
}  // namespace

// The count is class-wide, so it must be cleared here or chunks from an earlier wall would carry
// over.
void WallChunk::awake() {
  count = 0;
  gm = findGameManager();
}

void WallChunk::onChunkDetached(SceneObject& chunk) {
  (void)chunk;
  const int level = Preferences::Instance().Level();
  for (const WallLevel& wall : kWallLevels) {
    if (level != wall.level) continue;
    ++count;
    fillBar(gm, static_cast<float>(count) / wall.chunks, 0);
    // Checked after the count is raised, so chunks are counted even without a GameManager; only
    // completion and sound depend on it.
    if (!refs_.need(*this, gm, "gm")) continue;
    if (count >= wall.chunks) gm->LevelComplete();
    playIfQuiet(gm->*wall.sound, wall.soundField);
  }
}

void WallChunk::describe(ClassBuilder<WallChunk>& c) {
  c.classField("count", &WallChunk::count).field("gm", &WallChunk::gm);
}
