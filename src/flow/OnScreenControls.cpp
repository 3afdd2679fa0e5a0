/*
 * Decides on each update whether the touch controls are visible, from the setting, the last device
 * used and the time since the last touch. start() collects the buttons, sticks and key labels
 * under the groups once; update() then finds the device, settles shown, applies it to the groups,
 * brings the key labels up to date and reports the covered screen edges to the markers. The order
 * matters, since the later steps read the shown and device_ values set by the earlier ones. Hiding
 * normally means fading to alpha 0, with the groups left active so that a touch can bring them
 * back.
 */
#include "flow/OnScreenControls.h"

#include <algorithm>

#include "platform/CanvasGroup.h"
#include "platform/HudMarkerManager.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TouchButton.h"
#include "platform/TouchStick.h"
#include "progress/TouchControlsMode.h"

namespace {

constexpr float kPadDeflection = 0.3f;

bool inside(Vec4 rect, Vec2 point) {
  return point.x >= rect.x && point.x <= rect.z && point.y >= rect.y && point.y <= rect.w;
}

// A placed element smaller than half the screen each way: a control, not a container over it all.
bool isControlRect(Vec4 rect, Vec2 screen) {
  return rect.z > rect.x && rect.z - rect.x < 0.5f * screen.x && rect.w - rect.y < 0.5f * screen.y;
}

}  // namespace

void OnScreenControls::start() {
  TouchControlsMode::load();
  for (SceneObject* group : groups)
    if (group) collect(*group, true);
  for (SceneObject* o : keepClear)
    if (o) collect(*o, false);
  refreshKeys();
}

// Walks the whole subtree. Objects from keepClear come with hides false: their key labels are kept
// up to date, but their buttons neither count as a touch nor hold the controls visible.
void OnScreenControls::collect(SceneObject& object, bool hides) {
  if (auto* b = object.getComponent<TouchButton>()) {
    if (hides) buttons_.push_back(b);
    if (SceneObject* key = object.findChild("Key"))
      if (auto* label = key->getComponent<Text>()) keys_.push_back({b, label});
  }
  if (auto* s = object.getComponent<TouchStick>(); s && hides) sticks_.push_back(s);
  for (int i = 0; i < object.childCount(); ++i) collect(*object.child(i), hides);
}

void OnScreenControls::refreshKeys() {
  bindings_ = Bindings::load();
  bindingsSeen_ = Bindings::generation();
  const bool on = keysShown_;
  keysShown_ = !on;  // so that showKeys writes every label again
  showKeys(on);
}

void OnScreenControls::update() {
  // Asked in every mode, as it also moves the pointer state on and keeps device_ right for the key
  // labels.
  const bool touch = touched();
  if (touch) {
    device_ = Device::Touch;
    idle_ = 0.0f;
  } else if (Input::physicalKeyDown() != 0) {
    device_ = Device::Keyboard;
  } else if (padUsed()) {
    device_ = Device::Pad;
  }
  // Stays at 0 while touch is the last device. After a touch at 0 s and a first key at 10 s, the
  // time runs from 10 s, and with hideAfter 3 the controls hide at about 13 s.
  if (device_ != Device::Touch) idle_ += Time::unscaledDeltaTime();
  const int mode = TouchControlsMode::current();
  shown = wanted(mode, touch);
  apply(mode);
  // Needed before showKeys(), which returns early when visibility is unchanged and would leave old
  // key names on the labels.
  if (bindingsSeen_ != Bindings::generation()) refreshKeys();
  showKeys(shown && device_ == Device::Keyboard);
  tellMarkers();
}

bool OnScreenControls::wanted(int mode, bool touch) {
  if (mode == TouchControlsMode::Always) return true;
  if (mode == TouchControlsMode::Never) return false;
  if (touch) return true;
  // Never hidden under a finger: a held control keeps its state until it is let go.
  for (TouchButton* b : buttons_)
    if (b->pressed) return true;
  // Can only prolong visibility, never start it: under auto, controls that are hidden stay so
  // until a touch.
  return shown && (device_ == Device::Touch || idle_ < hideAfter);
}

bool OnScreenControls::touched() {
  for (TouchButton* b : buttons_)
    if (b->pressed && b->isActiveAndEnabled()) return true;
  for (TouchStick* s : sticks_)
    if (s->value != Vec2(0) && s->isActiveAndEnabled()) return true;
  return pressStartedOnControl();
}

// Controls without a key of their own (the steering wheel) count when a press starts on them.
bool OnScreenControls::pressStartedOnControl() {
  // Only the update in which the pointer goes down counts. A press that began elsewhere and is
  // dragged onto a control does not show the controls.
  const bool held = Input::pointerHeld(), started = held && !pointerWasHeld_;
  pointerWasHeld_ = held;
  if (!started) return false;
  const Vec2 point(Input::pointerX(), Input::pointerY());
  const Vec2 screen = screenSize();
  for (SceneObject* group : groups)
    if (group && group->activeInHierarchy())
      for (int i = 0; i < group->childCount(); ++i) {
        const SceneObject& control = *group->child(i);
        auto* rt = control.getComponent<RectTransform>();
        // Only direct children of a group are tested here, and large containers are passed over,
        // so a press on empty space inside one does not count.
        if (rt && control.activeInHierarchy() && isControlRect(rt->screenRect(), screen) &&
            inside(rt->screenRect(), point))
          return true;
      }
  return false;
}

Vec2 OnScreenControls::screenSize() const {
  auto* rt = object().getComponent<RectTransform>();
  // Without a RectTransform the size is 0 by 0. isControlRect() then rejects everything, so no
  // press is found and the insets stay 0.
  const Vec4 r = rt ? rt->screenRect() : Vec4(0.0f);
  return {r.z - r.x, r.w - r.y};
}

bool OnScreenControls::padUsed() { return Input::padInUse(kPadDeflection); }

void OnScreenControls::apply(int mode) {
  TouchButton::setRigShown(shown);
  for (SceneObject* group : groups) {
    if (!group) continue;
    // Never: switched off, so the UI lets go of anything they held and they take no press.
    if (group->activeSelf() != (mode != TouchControlsMode::Never)) group->setActive(mode != TouchControlsMode::Never);
    // Alpha alone changes, because touched() considers only active controls; a group switched off
    // could not be woken by a touch.
    if (auto* fade = refs_.need(*this, group->getComponent<CanvasGroup>(), "groups' CanvasGroup"))
      fade->alpha = shown ? 1.0f : 0.0f;
  }
}

void OnScreenControls::showKeys(bool on) {
  if (on == keysShown_) return;
  keysShown_ = on;
  const auto& actions = Bindings::actions();
  for (const auto& [button, label] : keys_) {
    // The button holds a default key, which serves to look up its action and then the key now
    // bound to it. A key that is no action's default is shown as it is.
    int key = button->key;
    for (size_t a = 0; a < actions.size(); ++a)
      if (actions[a].defaultKey == button->key) key = bindings_.key(int(a));
    label->text = on ? Bindings::keyName(key) : "";
  }
}

void OnScreenControls::tellMarkers() const {
  const Vec2 screen = screenSize();
  Vec4 insets(0.0f);
  for (SceneObject* o : keepClear)
    if (o) coverEdges(*o, screen, insets, false);
  if (shown)
    for (SceneObject* group : groups)
      if (group) coverEdges(*group, screen, insets, true);
  HudMarkerManager::setKeepOut(insets);
}

// Widens the insets (left, top, right, bottom, pixels from each edge) over the object's
// controls: those of the sides push the left or right edge in, the others the top or bottom.
void OnScreenControls::coverEdges(const SceneObject& object, Vec2 screen, Vec4& insets, bool sides) {
  if (!object.activeInHierarchy()) return;
  if (auto* rt = object.getComponent<RectTransform>(); rt && isControlRect(rt->screenRect(), screen)) {
    const Vec4 r = rt->screenRect();
    const float cx = 0.5f * (r.x + r.z), cy = 0.5f * (r.y + r.w);
    // On a screen 1280 wide, a control from x 20 to 180 has its centre at 100 and makes the left
    // inset 180; one from 1100 to 1260 makes the right inset 180. The largest value wins.
    if (sides && cx < 0.5f * screen.x)
      insets.x = std::max(insets.x, r.z);
    else if (sides)
      insets.z = std::max(insets.z, screen.x - r.x);
    else if (cy < 0.5f * screen.y)
      insets.y = std::max(insets.y, r.w);
    else
      insets.w = std::max(insets.w, screen.y - r.y);
  }
  // Children are visited even when the object itself was too large to count, since a container's
  // controls still cover the edges.
  for (int i = 0; i < object.childCount(); ++i) coverEdges(*object.child(i), screen, insets, sides);
}

// The first two settings are shared beyond this component and would otherwise keep its last values
// after it is disabled.
void OnScreenControls::onDisable() {
  TouchButton::setRigShown(true);
  HudMarkerManager::setKeepOut(Vec4(0.0f));
  pointerWasHeld_ = false;
}

void OnScreenControls::describe(ClassBuilder<OnScreenControls>& c) {
  c.field("groups", &OnScreenControls::groups)
      .field("keepClear", &OnScreenControls::keepClear)
      .field("hideAfter", &OnScreenControls::hideAfter)
      .field("shown", &OnScreenControls::shown)
      .op("refreshKeys", &OnScreenControls::refreshKeys);
}
