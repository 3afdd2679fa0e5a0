#pragma once
// Vehicle placement, on the vehicle's root object: restores the stored pose when the scene is
// created (or records the first-run defaults), stores the pose whenever a level is left,
// resets it to the fixed start pose, puts the vehicle back on its saved spot, and slides the
// in-world level board in and out.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneRefs.h"

class DriveControl;
class SceneObject;
class VerticalScrollSnap;
template <class T>
class ClassBuilder;

class saveposition : public Component {
 public:
  bool cleardata = false;                 // development switch: deletes the whole store at scene start
  SceneObject* levelselection = nullptr;  // the level board, slid by its RectTransform
  SceneObject* task1 = nullptr;           // its Image is disabled when a pose is restored
  SceneObject* task2 = nullptr;           // not read
  SceneObject* task3 = nullptr;           // not read
  SceneObject* select = nullptr;          // shown while the chosen level is not completed
  SceneObject* alreadyselect = nullptr;   // shown when it has been completed before
  VerticalScrollSnap* VS = nullptr;       // the board's paged list
  DriveControl* ex = nullptr;             // the vehicle's drive controller; looked up on the vehicle when unset

  // Scene creation: board state, optional clearing, pose restore or first-run defaults.
  void awake() override;
  // Stores the present pose (height always -7.42), only when a pose is stored already.
  void setposition();
  // Stores the fixed start pose (-85.8, -7.42, -32.33), angles 0; the vehicle is not moved.
  void resetposition();
  // Puts the vehicle on the stored spot at height -7.42 with yaw 90, after one drive step.
  void movePosition();
  // Slides the board in (anchored y 0 over 0.1 s) and shows the current level's entries.
  void bringlevelselection();
  // Slides the board out (anchored y 2978 over 0.1 s).
  void LevelBack();
  // The help action: writes "key" = 1 once.
  void visithelpsetting();
  // Switches the drawing of all HUD markers on.
  void hudMarkersOn();

  static void describe(ClassBuilder<saveposition>& c);

 private:
  void showCompletion(int level);   // select / alreadyselect from the level's completion flag
  void showInstruction(int level);  // only the level's instruction and highlight entries on
  void restorePose(Vec3 position, Vec3 eulerDegrees);
  void writeFirstRunDefaults();
  void storePose(float x, float z, Vec3 eulerDegrees);
  SceneRefs refs_;
};
