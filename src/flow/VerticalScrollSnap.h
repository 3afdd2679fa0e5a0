#pragma once
// The level board's paged list: a vertical scroller that snaps to whole pages, plus the
// members the game adds for choosing a level.
//
// Scene: on the board's list area (a UI element with a RectTransform; an Image makes it take
// pointer events). `content` holds one child per page, laid out downwards from the top, page 0
// first. The scroller wires its own EventTrigger at start: drag up for later pages, down for
// earlier ones; a release snaps to the nearest page, or to the next one in the direction of a
// drag longer than fastSwipeThreshold.

#include <vector>

#include "platform/Component.h"
#include "platform/SceneRefs.h"

class RectTransform;
class SceneObject;
template <class T>
class ClassBuilder;

class VerticalScrollSnap : public Component {
 public:
  // The page scroller
  SceneObject* content = nullptr;     // carries a RectTransform; its children are the pages
  float pageHeight = 0.0f;            // reference pixels per page; 0: this element's height
  int startingScreen = 0;             // page shown at start
  float transitionSpeed = 10.0f;      // per second: the share of the way to the page closed each second (x dt)
  float fastSwipeThreshold = 100.0f;  // reference pixels of drag that turn the page at least once
  int currentScreen = 0;              // the page snapped to (read only)

  // Added by the game for the level choice
  std::vector<SceneObject*> Instruction;  // per level, reverse order: entry 12 - L is level L
  std::vector<SceneObject*> highlighted;  // parallel to Instruction
  SceneObject* select = nullptr;          // shown while the chosen level is not completed
  SceneObject* alreadyselect = nullptr;   // shown when it has been completed before
  // Each page's own state, as the menu's picker shows it (entry i is level i + 1); any level
  // can still be chosen here.
  std::vector<SceneObject*> pageDone;    // shown when that level has been completed
  std::vector<SceneObject*> pageLocked;  // shown when the menu keeps that level locked

  // Lays out the pages, wires the pointer events, marks each page's state and shows the
  // completion of the level on screen.
  void start() override;
  // Glides the content towards the snapped page while no pointer holds it.
  void update() override;

  // Paging (buttons and the board's own pointer events)
  void NextScreen();
  void PreviousScreen();
  void GoToScreen(int page);  // clamped to the pages there are; page i is level i + 1
  int pageCount() const;
  void OnPointerDown();
  void OnDrag();
  void OnPointerUp();

  // Level choice (board buttons)
  void levelnumber(int number);  // chooses a level: completion display and the current level
  void levelplay();              // plays the chosen level through the loading screen
  void removeinstruction();      // every instruction and highlight entry off

  static void describe(ClassBuilder<VerticalScrollSnap>& c);

 private:
  void layoutPages();
  void wirePointerEvents();
  void showCompletion(int level);
  void showPageStates();
  float pageSpan() const;  // pixels per page, never 0
  float pageOffset(int page) const { return page * pageSpan(); }
  float screenScale() const;  // screen pixels per reference pixel
  RectTransform* contentRect();
  bool dragging_ = false;
  float dragStartY_ = 0.0f;  // content y when the pointer went down
  int dragStartPage_ = 0;
  SceneRefs refs_;
};
