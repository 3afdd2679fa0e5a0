/*
 * Keeps the vehicle's pose and the level board in step with the preferences store. At scene start
 * awake reads the level, sets up the board, then either restores the stored pose or writes the
 * first-run defaults; the id key decides which, and an unusable pose counts as none. Pose writes
 * go through storePose, which fixes the height and refuses values that are not finite, while
 * movePosition reads the store directly to place the vehicle. The board methods slide the panel
 * and switch the HUD drawing.
 */
#include "flow/saveposition.h"

#include <cmath>
#include <optional>

#include "flow/HudSwitch.h"
#include "flow/Levels.h"
#include "flow/VerticalScrollSnap.h"
#include "platform/AdBridge.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "progress/Preferences.h"
#include "progress/PrefsKeys.h"
#include "shared/DriveControl.h"

namespace {
constexpr float kStoredHeight = -7.42f;  // the map's ground: every stored pose sits on it
constexpr float kStartX = -85.8f, kStartZ = -32.33f;
constexpr float kMoveYaw = 90.0f;
constexpr float kBoardShown = 0.0f, kBoardHidden = 2978.0f;
constexpr float kBoardSlideSeconds = 0.1f;
constexpr int kFirstRunLevelFlags = 10;  // "Level1" to "Level10"

struct StoredPose {
  Vec3 position, eulerDegrees;
};

// The pose under the six keys, or nothing when one is missing or not a finite number (an old
// crash between its writes, or a hand edit), which is logged.
std::optional<StoredPose> readStoredPose() {
  // The order matters: values[0] to values[2] become the position and values[3] to values[5] the
  // angles.
  const char* keys[] = {PrefsKeys::px, PrefsKeys::py, PrefsKeys::pz, PrefsKeys::rx, PrefsKeys::ry, PrefsKeys::rz};
  float values[6];
  for (int i = 0; i < 6; ++i) {
    // NAN as the default lets one isfinite test catch both a missing key and a bad number; hasKey
    // is asked afterwards, just to word the log line. The first fault ends the loop, so a partly
    // usable pose is not returned.
    values[i] = PrefsStore::getFloat(keys[i], NAN);
    if (std::isfinite(values[i])) continue;
    const char* fault = PrefsStore::hasKey(keys[i]) ? "\" is not a finite number" : "\" is missing";
    Log::line(std::string("stored vehicle pose: \"") + keys[i] + fault + ": starting from the first-run pose");
    return std::nullopt;
  }
  return StoredPose{{values[0], values[1], values[2]}, {values[3], values[4], values[5]}};
}
}  // namespace

// ---------------------------------------------------------------- scene start

void saveposition::awake() {
  const int level = Preferences::Instance().Level();
  showCompletion(level);
  showInstruction(level);
  // Clearing comes before the test for the id key, so a cleared store leads to the first-run
  // branch.
  if (cleardata) PrefsStore::deleteAll();
  const std::optional<StoredPose> pose = PrefsStore::hasKey(PrefsKeys::id) ? readStoredPose() : std::nullopt;
  if (pose)
    restorePose(pose->position, pose->eulerDegrees);
  else
    writeFirstRunDefaults();
  // Level 6 rewrites the store after the pose has been applied: the vehicle stays where it was
  // put, and movePosition then reads the fixed start coordinates until another pose is stored.
  if (level == 6) resetposition();
}

void saveposition::showCompletion(int level) {
  const bool done = Levels::completed(level);
  if (refs_.need(*this, select, "select")) select->setActive(!done);
  if (refs_.need(*this, alreadyselect, "alreadyselect")) alreadyselect->setActive(done);
}

void saveposition::showInstruction(int level) {
  if (!refs_.need(*this, VS, "VS")) return;
  // Entries are switched off before one goes on, so that of a level shown earlier cannot stay lit.
  // The size of Instruction bounds the loop for both lists, which are expected to run in parallel.
  for (int i = 0; i < static_cast<int>(VS->Instruction.size()); ++i) {
    if (SceneObject* entry = refs_.entry(*this, VS->Instruction, i, "VS.Instruction")) entry->setActive(false);
    if (SceneObject* entry = refs_.entry(*this, VS->highlighted, i, "VS.highlighted")) entry->setActive(false);
  }
  // Level 1 gives index 11 and level 12 gives index 0, so adding a level means changing the 12 as
  // well.
  const int shown = 12 - level;  // the lists run in reverse level order
  if (SceneObject* entry = refs_.entry(*this, VS->Instruction, shown, "VS.Instruction")) entry->setActive(true);
  if (SceneObject* entry = refs_.entry(*this, VS->highlighted, shown, "VS.highlighted")) entry->setActive(true);
}

void saveposition::restorePose(Vec3 position, Vec3 eulerDegrees) {
  object().setPosition(position);
  object().setEulerAngles(eulerDegrees);
  Image* picture = refs_.need(*this, task1, "task1") ? task1->getComponent<Image>() : nullptr;
  if (picture)
    picture->setEnabled(false);
  else if (task1)
    refs_.missing(*this, "the Image of task1");
  // LevelBack tests for this key, which the first-run branch does not write.
  if (!PrefsStore::hasKey(PrefsKeys::key)) PrefsStore::setInt(PrefsKeys::key, 1);
}

// One commit: a kill part-way must not leave "id" without the pose it promises.
void saveposition::writeFirstRunDefaults() {
  PrefsStore::Batch record;
  PrefsStore::setInt(PrefsKeys::id, 1);
  const Vec3 p = object().position();
  // The vehicle's own height is dropped here and -7.42 is written instead, so the pose set up in
  // the scene counts just for x, z and the angles.
  storePose(p.x, p.z, object().eulerAngles());
  PrefsStore::setInt(PrefsKeys::Level, 0);
  for (int level = 1; level <= kFirstRunLevelFlags; ++level) PrefsStore::setInt(PrefsKeys::levelCompleted(level), 0);
}

// ---------------------------------------------------------------- the stored pose

void saveposition::storePose(float x, float z, Vec3 eulerDegrees) {
  // A machine thrown out of the world must not take the stored pose with it.
  if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(eulerDegrees.x) || !std::isfinite(eulerDegrees.y) ||
      !std::isfinite(eulerDegrees.z)) {
    Log::line("vehicle pose not stored: it is not finite; the stored pose stays");
    return;
  }
  // The six writes belong together, because readStoredPose rejects the whole pose when one key is
  // missing.
  PrefsStore::Batch record;
  PrefsStore::setFloat(PrefsKeys::px, x);
  PrefsStore::setFloat(PrefsKeys::py, kStoredHeight);
  PrefsStore::setFloat(PrefsKeys::pz, z);
  PrefsStore::setFloat(PrefsKeys::rx, eulerDegrees.x);
  PrefsStore::setFloat(PrefsKeys::ry, eulerDegrees.y);
  PrefsStore::setFloat(PrefsKeys::rz, eulerDegrees.z);
}

void saveposition::setposition() {
  // Without id a stored pose would not be restored, since awake looks for id first.
  if (!PrefsStore::hasKey(PrefsKeys::id)) return;
  const Vec3 p = object().position();
  storePose(p.x, p.z, object().eulerAngles());
}

void saveposition::resetposition() { storePose(kStartX, kStartZ, Vec3(0.0f)); }

void saveposition::movePosition() {
  if (!ex) ex = object().getComponentInChildren<DriveControl>(true);
  if (refs_.need(*this, ex, "ex")) ex->CarMove(0.0f, 30.0f);
  // Height and yaw come from the constants, the other four values from the store, so the stored ry
  // has no effect here: a pose stored with yaw 30 puts the vehicle back at yaw 90.
  object().setPosition({PrefsStore::getFloat(PrefsKeys::px), kStoredHeight, PrefsStore::getFloat(PrefsKeys::pz)});
  object().setEulerAngles({PrefsStore::getFloat(PrefsKeys::rx), kMoveYaw, PrefsStore::getFloat(PrefsKeys::rz)});
}

// ---------------------------------------------------------------- the level board

void saveposition::bringlevelselection() {
  AdBridge::request("ShowBanner");
  AdBridge::request("ShowYS");
  RectTransform* board =
      refs_.need(*this, levelselection, "levelselection") ? levelselection->getComponent<RectTransform>() : nullptr;
  if (board)
    Tween::anchorPosY(*board, kBoardShown, kBoardSlideSeconds).setEase(Ease::Linear);
  else if (levelselection)
    refs_.missing(*this, "the RectTransform of levelselection");
  HudSwitch::setDrawing(*this, refs_, false);
  // The level can have changed since awake, so it is read again and the board is rebuilt from it.
  const int level = Preferences::Instance().Level();
  showCompletion(level);
  showInstruction(level);
}

void saveposition::LevelBack() {
  AdBridge::request("ShowYS");
  AdBridge::request("ShowBanner");
  RectTransform* board =
      refs_.need(*this, levelselection, "levelselection") ? levelselection->getComponent<RectTransform>() : nullptr;
  if (board)
    Tween::anchorPosY(*board, kBoardHidden, kBoardSlideSeconds).setEase(Ease::Linear);
  else if (levelselection)
    refs_.missing(*this, "the RectTransform of levelselection");
  // Until the game scene has started with a stored pose (or help was visited) the markers stay off.
  if (PrefsStore::hasKey(PrefsKeys::key)) HudSwitch::setDrawing(*this, refs_, true);
}

void saveposition::visithelpsetting() {
  if (!PrefsStore::hasKey(PrefsKeys::key)) PrefsStore::setInt(PrefsKeys::key, 1);
}

// Unlike LevelBack, this does not look at the key first.
void saveposition::hudMarkersOn() { HudSwitch::setDrawing(*this, refs_, true); }

void saveposition::describe(ClassBuilder<saveposition>& c) {
  c.field("cleardata", &saveposition::cleardata)
      .field("levelselection", &saveposition::levelselection)
      .field("task1", &saveposition::task1)
      .field("task2", &saveposition::task2)
      .field("task3", &saveposition::task3)
      .field("select", &saveposition::select)
      .field("alreadyselect", &saveposition::alreadyselect)
      .field("VS", &saveposition::VS)
      .field("ex", &saveposition::ex);
  c.op("setposition", &saveposition::setposition)
      .op("resetposition", &saveposition::resetposition)
      .op("movePosition", &saveposition::movePosition)
      .op("bringlevelselection", &saveposition::bringlevelselection)
      .op("LevelBack", &saveposition::LevelBack)
      .op("visithelpsetting", &saveposition::visithelpsetting)
      .op("hudMarkersOn", &saveposition::hudMarkersOn);
}
