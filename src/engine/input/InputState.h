#pragma once
// What the input facade answers from: held keys with their per-frame edges, the named axes
// and the pointer. Devices (keyboard, gamepad, on-screen rig) and the headless driver feed it;
// changes take effect at the start of the next frame.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class InputState {
 public:
  // Sources of key holds; a key is held while any source holds it.
  enum class Source { Keyboard, Gamepad, Touch, Driver };

  void setKey(Source source, int code, bool down);
  // An axis value fed by a device (stick, on-screen stick); 0 releases it.
  void setAxisFeed(const std::string& name, float value);
  // An axis pinned by the driver until cleared with nullopt.
  void overrideAxis(const std::string& name, std::optional<float> value);
  // Per-frame deltas ("Mouse X", "Mouse Y", "Mouse ScrollWheel"), summed until the frame starts.
  void addDelta(const std::string& name, float delta);
  void setPointer(float x, float y, bool held);

  // While `key` is held (by any source), the codes in alsoHolds count as held too: one
  // physical key or on-screen button can press a part's enable key and its direction key.
  void addAlias(int key, const std::vector<int>& alsoHolds);
  void removeAlias(int key, const std::vector<int>& alsoHolds);

  // Runs at the start of every beginFrame, before the frame's keys are worked out, so a
  // device that delivers queued events then (the UI's pointer queue) is seen in that frame.
  // One hook; an empty function removes it.
  void setFrameStartHook(std::function<void()> hook) { frameStartHook_ = std::move(hook); }

  // Frame boundaries (called by the engine).
  void beginFrame(float realDt);
  void endFrame() {}

  bool key(int code) const { return held_.count(code) > 0; }
  bool keyDown(int code) const { return down_.count(code) > 0; }
  bool keyUp(int code) const { return up_.count(code) > 0; }
  float axis(const std::string& name) const;
  float pointerX() const { return pointerX_; }
  float pointerY() const { return pointerY_; }
  bool pointerHeld() const { return pointerHeld_; }

  void clear();

 private:
  float rampAxis(float current, int positive, int negative, int positiveAlt, int negativeAlt, float dt) const;

  std::map<Source, std::set<int>> sources_;
  std::set<int> held_, down_, up_;
  std::map<std::string, float> feeds_, overrides_, pendingDeltas_, deltas_;
  float vertical_ = 0.0f, horizontal_ = 0.0f;  // keyboard ramps
  float pointerX_ = 0.0f, pointerY_ = 0.0f;
  bool pointerHeld_ = false;
  std::function<void()> frameStartHook_;
  std::multimap<int, int> aliases_;
};
