#pragma once
// What the input facade answers from: held keys with their per-frame edges, the named axes,
// a virtual gamepad (axes and buttons by their SDL game-controller names) and the pointer.
// Devices (keyboard, gamepad, on-screen rig) and the headless driver feed it; changes take
// effect at the start of the next frame.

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
  // Mouse wheel notches (positive away from the player: zoom in), fed to "Mouse ScrollWheel".
  static constexpr float WheelStep = 0.1f;   // "Mouse ScrollWheel" per notch
  static constexpr float MaxWheel = 100.0f;  // notches one event may bring
  void wheel(float notches);
  void setPointer(float x, float y, bool held);

  // The virtual gamepad: "pad.leftx", "pad.lefty", "pad.rightx", "pad.righty" in [-1, 1] (y is
  // negative forward) and "pad.lefttrigger", "pad.righttrigger" in [0, 1]; buttons "a", "b" ...
  static bool isPadAxis(const std::string& name);
  static bool isPadButton(const std::string& name);
  // Whether value is in range for the named pad axis (and finite).
  static bool padAxisInRange(const std::string& name, float value);
  void setPadAxis(const std::string& name, float value);
  void setPadButton(const std::string& name, bool down);
  // The game's pad layout (0: the pad's buttons and sticks hold keys and feed the driving
  // axes; otherwise the game reads the pad itself) and its stick response curve.
  void setPadLayout(int layout, int curve) {
    padLayout_ = layout;
    padCurve_ = curve;
  }
  int padLayout() const { return padLayout_; }
  int padCurve() const { return padCurve_; }
  bool padHoldsKeys() const { return padLayout_ == 0; }

  // Physical keyboard key -> the key code the game sees (0: none); unlisted keys are themselves.
  // Applies to the keyboard and the driver's keys, not to on-screen buttons or the gamepad.
  void setKeyRemap(std::map<int, int> remap) { remap_ = std::move(remap); }
  // A physical key (keyboard or driver, before the remap) that went down this frame, else 0.
  int physicalKeyDown() const { return physicalDown_.empty() ? 0 : *physicalDown_.begin(); }

  // A rumble pulse of strength 0..1 for that many seconds: recorded, and played by the hook.
  void rumble(float strength, float seconds);
  struct Rumble {
    float strength, seconds;
  };
  const std::vector<Rumble>& rumbles() const { return rumbles_; }
  void setRumbleHook(std::function<void(float, float)> hook) { rumbleHook_ = std::move(hook); }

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
  float padAxis(const std::string& name) const;
  bool padButton(const std::string& name) const { return padHeld_.count(name) > 0; }
  bool padButtonDown(const std::string& name) const { return padDown_.count(name) > 0; }
  // Whether the player is using the pad: a button went down this frame or an axis is past deflection.
  bool padInUse(float deflection) const;
  float pointerX() const { return pointerX_; }
  float pointerY() const { return pointerY_; }
  bool pointerHeld() const { return pointerHeld_; }

  void clear();

 private:
  std::set<int> heldByAllSources() const;
  void findPhysicalDown();
  float rampAxis(float current, int positive, int negative, int positiveAlt, int negativeAlt, float dt) const;

  std::map<Source, std::set<int>> sources_;
  std::set<int> held_, down_, up_;
  std::map<std::string, float> feeds_, overrides_, pendingDeltas_, deltas_;
  float vertical_ = 0.0f, horizontal_ = 0.0f;  // keyboard ramps
  float pointerX_ = 0.0f, pointerY_ = 0.0f;
  bool pointerHeld_ = false;
  std::function<void()> frameStartHook_;
  std::multimap<int, int> aliases_;
  std::map<int, int> remap_;
  std::set<int> physicalHeld_, physicalDown_;
  std::map<std::string, float> padAxes_;
  std::set<std::string> padPressed_, padHeld_, padDown_;
  int padLayout_ = 0, padCurve_ = 0;
  std::vector<Rumble> rumbles_;
  std::function<void(float, float)> rumbleHook_;
};
