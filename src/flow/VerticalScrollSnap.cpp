/*
 * Scrolls a column of pages by moving their parent, and ties the page in view to a level.
 * currentScreen is the single target: buttons and releases change it through GoToScreen(), and
 * update() glides the content there whenever no drag is under way. During a drag the pointer moves
 * the content directly, and the release picks the page. Paging only changes which completion sign
 * is shown; levelnumber() is what hands a level to Preferences.
 */
#include "flow/VerticalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "flow/Levels.h"
#include "platform/AdBridge.h"
#include "platform/EventTrigger.h"
#include "platform/PrefsStore.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "progress/Preferences.h"
#include "progress/PrefsKeys.h"

namespace {
constexpr float kSnapTolerance = 0.5f;  // pixels: closer than this is on the page
}

// ---------------------------------------------------------------- the page scroller

void VerticalScrollSnap::start() {
  // Comes first because it settles currentScreen, which showCompletion() below reads.
  layoutPages();
  wirePointerEvents();
  showPageStates();
  showCompletion(currentScreen + 1);
}

void VerticalScrollSnap::layoutPages() {
  RectTransform* rect = contentRect();
  if (!rect) return;
  // Pages go downwards and the content moves up by the same amount. With a span of 600, page 2
  // lies at -1200 and content y 1200 brings it into view.
  for (int i = 0; i < content->childCount(); ++i)
    if (auto* page = content->child(i)->getComponent<RectTransform>()) page->anchoredPosition = {0.0f, -pageOffset(i)};
  // The inner max keeps the upper bound at 0 when there are no pages, as clamp needs bounds in
  // order.
  currentScreen = std::clamp(startingScreen, 0, std::max(pageCount() - 1, 0));
  rect->anchoredPosition.y = pageOffset(currentScreen);
}

void VerticalScrollSnap::wirePointerEvents() {
  EventTrigger* trigger = getComponent<EventTrigger>();
  if (!trigger) trigger = object().addComponent<EventTrigger>();
  // The strings repeat the class and op names registered in describe(), so a renamed op has to be
  // changed in both places.
  trigger->pointerDown.add(&object(), "VerticalScrollSnap.OnPointerDown");
  trigger->drag.add(&object(), "VerticalScrollSnap.OnDrag");
  trigger->pointerUp.add(&object(), "VerticalScrollSnap.OnPointerUp");
}

void VerticalScrollSnap::update() {
  RectTransform* rect = dragging_ ? nullptr : contentRect();
  if (!rect) return;
  float& y = rect->anchoredPosition.y;
  const float target = pageOffset(currentScreen);
  // The cap prevents overshoot on slow frames: at speed 10, a frame of 0.016 s closes 0.16 of the
  // gap, while one of 0.2 s would give 2 and is held to 1. Unscaled time keeps the glide going
  // when the game's time scale is 0.
  const float step = std::min(1.0f, transitionSpeed * Time::unscaledDeltaTime());
  y += (target - y) * step;
  // Each step closes only a share of the gap, so without this the content would creep towards the
  // page and not settle on it.
  if (std::fabs(target - y) < kSnapTolerance) y = target;
}

int VerticalScrollSnap::pageCount() const { return content ? content->childCount() : 0; }

void VerticalScrollSnap::NextScreen() { GoToScreen(currentScreen + 1); }

void VerticalScrollSnap::PreviousScreen() { GoToScreen(currentScreen - 1); }

void VerticalScrollSnap::GoToScreen(int page) {
  currentScreen = std::clamp(page, 0, std::max(pageCount() - 1, 0));
  if (Levels::valid(currentScreen + 1)) showCompletion(currentScreen + 1);
}

void VerticalScrollSnap::OnPointerDown() {
  RectTransform* rect = contentRect();
  if (!rect) return;
  dragging_ = true;
  // The actual position is kept, not the page's offset, because a press can catch the content in
  // mid-glide.
  dragStartY_ = rect->anchoredPosition.y;
  dragStartPage_ = currentScreen;
}

void VerticalScrollSnap::OnDrag() {
  RectTransform* rect = contentRect();
  if (!dragging_ || !rect) return;
  rect->anchoredPosition.y += EventTrigger::current().delta.y / screenScale();
}

void VerticalScrollSnap::OnPointerUp() {
  RectTransform* rect = contentRect();
  if (!dragging_ || !rect) return;
  // Adds the release event's own movement. It has to run before dragging_ is cleared, since
  // OnDrag() ignores calls outside a drag.
  OnDrag();
  dragging_ = false;
  const float y = rect->anchoredPosition.y;
  int page = static_cast<int>(std::lround(y / pageSpan()));
  const float dragged = y - dragStartY_;
  // With a span of 600, a drag of 120 from page 1 ends at 720, which rounds back to page 1; being
  // over 100 it still turns to page 2. A drag of 400 rounds to page 2 by itself and gets no extra
  // step. GoToScreen() clamps a result past either end.
  if (page == dragStartPage_ && std::fabs(dragged) >= fastSwipeThreshold) page += dragged > 0.0f ? 1 : -1;
  GoToScreen(page);
}

float VerticalScrollSnap::pageSpan() const {
  float span = pageHeight;
  if (span <= 0.0f)
    if (auto* own = getComponent<RectTransform>()) span = own->size.y;
  // OnPointerUp() divides by this value, so a missing or zero height falls back to 1.
  return span > 0.0f ? span : 1.0f;
}

float VerticalScrollSnap::screenScale() const {
  // Pointer motion comes in screen pixels, the pages are laid out in reference pixels.
  const auto* own = getComponent<RectTransform>();
  // With split anchors or no height, no ratio is worked out and movement is taken one to one.
  if (!own || own->anchorMin != own->anchorMax || own->size.y <= 0.0f) return 1.0f;
  const Vec4 rect = own->screenRect();
  const float onScreen = rect.w - rect.y;
  // An element of height 600 that covers 300 screen pixels gives 0.5, so 10 pixels of pointer
  // movement shift the content by 20.
  return onScreen > 0.0f ? onScreen / own->size.y : 1.0f;
}

RectTransform* VerticalScrollSnap::contentRect() {
  if (!refs_.need(*this, content, "content")) return nullptr;
  auto* rect = content->getComponent<RectTransform>();
  if (!rect) refs_.missing(*this, "the RectTransform of content");
  return rect;
}

// ---------------------------------------------------------------- level choice

void VerticalScrollSnap::showCompletion(int level) {
  const bool done = Levels::completed(level);
  if (refs_.need(*this, select, "select")) select->setActive(!done);
  if (refs_.need(*this, alreadyselect, "alreadyselect")) alreadyselect->setActive(done);
}

void VerticalScrollSnap::showPageStates() {
  const int unlocked = Preferences::Instance().LevelUnlock();
  for (size_t i = 0; i < pageDone.size(); ++i)
    if (pageDone[i]) pageDone[i]->setActive(Levels::completed(static_cast<int>(i) + 1));
  // A completed level is never marked locked, even above the unlock mark: with 3 unlocked, level 5
  // shows as locked only if it has not been completed.
  for (size_t i = 0; i < pageLocked.size(); ++i)
    if (pageLocked[i])
      pageLocked[i]->setActive(static_cast<int>(i) + 1 > unlocked && !Levels::completed(static_cast<int>(i) + 1));
}

void VerticalScrollSnap::levelnumber(int number) {
  // The checked number is used for both the display and the stored level, so the two agree. The
  // list itself does not scroll.
  const int level = Levels::checked(*this, number, "levelnumber");
  showCompletion(level);
  Preferences::Instance().Level(level);
}

void VerticalScrollSnap::levelplay() {
  AdBridge::request("ShowYS");
  AdBridge::request("ShowBanner");
  PrefsStore::setInt(PrefsKeys::Level, 1);
  SceneManager::loadScene("LoadingScene");
}

void VerticalScrollSnap::removeinstruction() {
  for (SceneObject* entry : Instruction)
    if (entry) entry->setActive(false);
  for (SceneObject* entry : highlighted)
    if (entry) entry->setActive(false);
}

void VerticalScrollSnap::describe(ClassBuilder<VerticalScrollSnap>& c) {
  c.field("content", &VerticalScrollSnap::content)
      .field("pageHeight", &VerticalScrollSnap::pageHeight)
      .field("startingScreen", &VerticalScrollSnap::startingScreen)
      .field("transitionSpeed", &VerticalScrollSnap::transitionSpeed)
      .field("fastSwipeThreshold", &VerticalScrollSnap::fastSwipeThreshold)
      .field("currentScreen", &VerticalScrollSnap::currentScreen)
      .field("Instruction", &VerticalScrollSnap::Instruction)
      .field("highlighted", &VerticalScrollSnap::highlighted)
      .field("select", &VerticalScrollSnap::select)
      .field("alreadyselect", &VerticalScrollSnap::alreadyselect)
      .field("pageDone", &VerticalScrollSnap::pageDone)
      .field("pageLocked", &VerticalScrollSnap::pageLocked);
  c.op("NextScreen", &VerticalScrollSnap::NextScreen)
      .op("PreviousScreen", &VerticalScrollSnap::PreviousScreen)
      .op("GoToScreen", &VerticalScrollSnap::GoToScreen)
      .op("OnPointerDown", &VerticalScrollSnap::OnPointerDown)
      .op("OnDrag", &VerticalScrollSnap::OnDrag)
      .op("OnPointerUp", &VerticalScrollSnap::OnPointerUp)
      .op("levelnumber", &VerticalScrollSnap::levelnumber)
      .op("levelplay", &VerticalScrollSnap::levelplay)
      .op("removeinstruction", &VerticalScrollSnap::removeinstruction);
}
