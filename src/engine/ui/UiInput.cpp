/*
 * Queued pointer events are delivered in order, and each press records a capture: the object it
 * landed on, the last position and any key held. Later drags and the release go to that captured
 * object, wherever the pointer has moved, while a capture without a target turns the view. Letting
 * go undoes what a press holds, namely the key and the stick axes. Key holds are counted across
 * pointers, and the pointer state is written last, from the captures that remain.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/EventTrigger.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/SceneObject.h"
#include "platform/TouchButton.h"
#include "platform/TouchStick.h"

namespace {

bool hasHandler(const SceneObject& o) {
  return o.getComponent<Button>() || o.getComponent<EventTrigger>() || o.getComponent<TouchButton>() ||
         o.getComponent<TouchStick>();
}

// Pictures take pointer events; an element that has a handler but no picture at all does too,
// so a bare button still works. A button whose picture is switched off does not.
bool takesPointer(const SceneObject& o) {
  if (auto* image = o.getComponent<Image>()) return image->enabled() && image->raycastTarget;
  if (auto* raw = o.getComponent<RawImage>()) return raw->enabled();
  return hasHandler(o);
}

// EventTrigger positions have their origin bottom left, as the UI places things.
EventTrigger::PointerEvent triggerEvent(Vec2 position, Vec2 last, const UiLayout& layout) {
  const float h = float(layout.screenHeight());
  // Both values flip y: on a screen 100 high, moving from y 60 to 50 gives position 50 and a delta
  // of +10.
  return {{position.x, h - position.y}, {position.x - last.x, last.y - position.y}};
}

}  // namespace

SceneObject* UiInput::hit(Vec2 point, const UiLayout& layout) const {
  const auto& nodes = layout.nodes();
  SceneObject* faded = nullptr;
  // Nodes are stored in drawing order, so the walk runs backwards to meet the topmost first.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!takesPointer(*it->object) || !it->contains(point)) continue;
    // The press goes to the nearest object with a handler, up to the canvas.
    SceneObject* target = it->object;  // a picture without a handler still blocks the view below it
    for (SceneObject* o = it->object; o; o = o->parent())
      if (hasHandler(*o)) {
        target = o;
        break;
      }
    // Hidden on-screen controls (faded out) take only a press nothing else takes.
    if (it->alpha <= 0.0f && (target->getComponent<TouchButton>() || target->getComponent<TouchStick>())) {
      // Only the topmost faded control is remembered; the search goes on for something visible
      // beneath it.
      if (!faded) faded = target;
      continue;
    }
    return target;
  }
  return faded;
}

void UiInput::process(const UiLayout& layout, InputState& input) {
  // Captures of objects that went off stay in the map, so the pointer does not start turning the
  // view midway. Their key is cleared, so the later release does not let go of it twice.
  for (auto& [id, c] : captures_)
    if (c.target && !c.target->activeInHierarchy()) letGo(c, input);
  std::vector<PointerEvent> events;
  // The swap empties the queue before delivery, so an event queued by a handler waits for the next
  // call.
  events.swap(queued_);
  for (const PointerEvent& e : events) {
    if (e.phase == PointerPhase::Down)
      down(e, layout, input);
    else if (e.phase == PointerPhase::Drag)
      drag(e, layout, input);
    else
      up(e, layout, input);
  }
  updatePointer(input);
}

void UiInput::down(const PointerEvent& e, const UiLayout& layout, InputState& input) {
  if (auto it = captures_.find(e.pointer); it != captures_.end()) {
    letGo(it->second, input);  // a second press without a release: the first one ends
    captures_.erase(it);
  }
  Capture c;
  c.target = hit(e.position, layout);
  c.last = e.position;
  if (c.target)
    if (auto* b = c.target->getComponent<TouchButton>(); b && b->isActiveAndEnabled()) {
      b->pressed = true;
      // The key is copied so that the release frees the same one even if the button's key changes
      // meanwhile.
      c.heldKey = b->key;
      holdKey(b->key, true, input);
    }
  // Stored before the handler runs, so pressed() already names the target inside it.
  captures_[e.pointer] = c;
  if (!c.target) return;
  if (auto* t = c.target->getComponent<EventTrigger>(); t && t->isActiveAndEnabled())
    t->deliverDown(triggerEvent(e.position, e.position, layout));
  feedStick(*c.target, e.position, layout, input);
}

void UiInput::drag(const PointerEvent& e, const UiLayout& layout, InputState& input) {
  auto it = captures_.find(e.pointer);
  if (it == captures_.end()) {
    input.setPointer(e.position.x, e.position.y, false);  // a mouse moving without a button
    return;
  }
  Capture& c = it->second;
  if (!c.target) {
    // Dividing by the scale makes look speed independent of window size: at scale 2, 20 screen
    // pixels count as 10 and add 1.0.
    const Vec2 d = (e.position - c.last) / layout.scale();
    input.addDelta("Mouse X", d.x * kLookPerPixel);
    input.addDelta("Mouse Y", -d.y * kLookPerPixel);
  } else {
    if (auto* t = c.target->getComponent<EventTrigger>(); t && t->isActiveAndEnabled())
      t->deliverDrag(triggerEvent(e.position, c.last, layout));
    feedStick(*c.target, e.position, layout, input);
  }
  c.last = e.position;
}

void UiInput::up(const PointerEvent& e, const UiLayout& layout, InputState& input) {
  input.setPointer(e.position.x, e.position.y, false);
  auto it = captures_.find(e.pointer);
  if (it == captures_.end()) return;
  // The capture leaves the map before any handler runs; the rest of the release works on this
  // copy.
  Capture c = it->second;
  captures_.erase(it);
  if (!c.target) return;
  if (auto* t = c.target->getComponent<EventTrigger>(); t && t->isActiveAndEnabled())
    t->deliverUp(triggerEvent(e.position, c.last, layout));
  // A click needs the release on the element that took the press.
  SceneObject* releasedOn = hit(e.position, layout);
  // The key and the stick are released before the click, so a click handler no longer finds them
  // held by this pointer.
  letGo(c, input);
  if (releasedOn == c.target)
    if (auto* b = c.target->getComponent<Button>()) b->click();
}

bool UiInput::pressedByOthers(const SceneObject* target, const Capture* except) const {
  for (const auto& [id, c] : captures_)
    if (&c != except && c.target == target && c.heldKey != 0) return true;
  return false;
}

void UiInput::letGo(Capture& c, InputState& input) {
  if (!c.target) return;
  if (c.heldKey != 0) {
    holdKey(c.heldKey, false, input);
    c.heldKey = 0;
    // The button still shows as pressed while another finger holds it.
    if (auto* b = c.target->getComponent<TouchButton>()) b->pressed = pressedByOthers(c.target, &c);
  }
  if (auto* s = c.target->getComponent<TouchStick>()) {
    s->value = Vec2(0);
    input.setAxisFeed(s->axisX, 0.0f);
    input.setAxisFeed(s->axisY, 0.0f);
  }
}

void UiInput::holdKey(int key, bool on, InputState& input) {
  if (key == 0) return;
  int& holds = keyHolds_[key];
  // Two fingers on one key count 2; lifting one leaves 1 and the key stays down.
  holds = std::max(0, holds + (on ? 1 : -1));
  input.setKey(InputState::Source::Touch, key, holds > 0);
}

void UiInput::feedStick(SceneObject& target, Vec2 position, const UiLayout& layout, InputState& input) {
  auto* stick = target.getComponent<TouchStick>();
  const UiNode* node = layout.find(&target);
  if (!stick || !stick->isActiveAndEnabled() || !node) return;
  const Vec2 half(0.5f * (node->rect.z - node->rect.x), 0.5f * (node->rect.w - node->rect.y));
  // The offset is measured in half sizes, so the stick's edge gives 1. The floor of one pixel
  // avoids dividing by zero on an empty rectangle.
  Vec2 v = (position - node->centre()) / glm::max(half, Vec2(1));
  v.y = -v.y;  // up is positive
  // Limits the length, not each axis: a corner at (1, 1) becomes about (0.71, 0.71).
  if (glm::length(v) > 1.0f) v = glm::normalize(v);
  stick->value = v;
  input.setAxisFeed(stick->axisX, v.x);
  input.setAxisFeed(stick->axisY, v.y);
}

void UiInput::releaseAll(InputState& input) {
  for (auto& [id, c] : captures_) letGo(c, input);
  captures_.clear();
  // Events still waiting are dropped too, so none of them reaches the next scene.
  queued_.clear();
  updatePointer(input);
}

void UiInput::forget(const SceneObject& object, InputState& input) {
  for (auto it = captures_.begin(); it != captures_.end();) {
    if (it->second.target == &object) {
      letGo(it->second, input);
      // Erasing leaves no pointer to the freed object; later drags of that pointer then count as
      // moves without a button.
      it = captures_.erase(it);
    } else {
      ++it;
    }
  }
}

SceneObject* UiInput::pressed(int pointer) const {
  auto it = captures_.find(pointer);
  return it == captures_.end() ? nullptr : it->second.target;
}

void UiInput::updatePointer(InputState& input) {
  if (captures_.empty()) {
    input.setPointer(input.pointerX(), input.pointerY(), false);
    return;
  }
  // The map is ordered by pointer id, so the lowest captured id speaks for the single pointer.
  const Capture& c = captures_.begin()->second;
  input.setPointer(c.last.x, c.last.y, true);
}
