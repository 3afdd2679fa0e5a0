/*
 * Turns a press of Esc, Start or B into at most one button click per update, decided in a fixed
 * order. A controls page taking keys or an open choice panel swallows the press; otherwise it goes
 * to the first open panel in the list, and last to the otherwise button. Nothing is remembered
 * between updates: which panels are open is worked out from the scene at each press.
 */
#include "frontend/EscapeKey.h"

#include "frontend/ControlsPage.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace {

// x and y are the low corner, z and w the high one. The comparisons are strict, so a panel slid
// out until it only touches its parent's edge does not overlap.
bool overlaps(Vec4 a, Vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

}  // namespace

void EscapeKey::update() {
  // The pad's Start is the pad's Esc: it pauses and resumes as well.
  const bool esc = Input::getKeyDown(KeyCode::Escape) || Input::padButtonDown("start");
  const bool back = Input::padButtonDown("b");
  if ((!esc && !back) || keysTaken()) return;
  for (SceneObject* panel : choices)
    if (panel && isOpen(*panel)) return;
  const int open = openPanel();
  if (open >= 0) {
    // closers may be shorter than panels or hold a null. The open panel still uses up the press,
    // so the otherwise button is not clicked behind it.
    if (open < int(closers.size()) && closers[open] && closers[open]->object().activeInHierarchy())
      closers[open]->click();
    return;
  }
  if (esc && otherwise && otherwise->object().activeInHierarchy()) otherwise->click();
}

int EscapeKey::openPanel() const {
  for (size_t i = 0; i < panels.size(); ++i)
    if (panels[i] && isOpen(*panels[i])) return int(i);
  return -1;
}

bool EscapeKey::isOpen(const SceneObject& panel) {
  if (!panel.activeInHierarchy()) return false;
  const auto* own = panel.getComponent<RectTransform>();
  const auto* parent = panel.parent() ? panel.parent()->getComponent<RectTransform>() : nullptr;
  // With no rectangles to compare, being active is enough to count as open.
  if (!own || !parent) return true;
  return overlaps(own->screenRect(), parent->screenRect());
}

// A controls page waiting for a key takes Esc for itself.
bool EscapeKey::keysTaken() {
  for (ControlsPage* page : SceneObject::findObjectsOfType<ControlsPage>())
    if (page->takesKeys()) return true;
  return false;
}

void EscapeKey::describe(ClassBuilder<EscapeKey>& c) {
  c.field("panels", &EscapeKey::panels)
      .field("closers", &EscapeKey::closers)
      .field("otherwise", &EscapeKey::otherwise)
      .field("choices", &EscapeKey::choices);
}
