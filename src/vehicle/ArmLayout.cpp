/*
 * Turns pad sticks, triggers and D-pad into signed joint rates and drive inputs. The chosen layout
 * and curve live in Input, not here: load() and save() put them there, and the other methods ask
 * Input for them on each call. Until load() has run, the stored choice has no effect.
 */
#include "vehicle/ArmLayout.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {

constexpr char kLayoutKey[] = "ArmLayout";
constexpr char kCurveKey[] = "StickCurve";

// Accepts 0 to count - 1. A bad value is only replaced in the result, not in the store, so it is
// logged again at the next load unless a save overwrites it.
int storedSetting(const char* key, int count) {
  const int value = PrefsStore::getInt(key, 0);
  if (value >= 0 && value < count) return value;
  Log::line(std::string("bad stored ") + key + " " + std::to_string(value) + ", using 0");
  return 0;
}

}  // namespace

void ArmLayout::load() { Input::setPadLayout(storedSetting(kLayoutKey, 3), storedSetting(kCurveKey, 2)); }

void ArmLayout::save(int layout, int curve) {
  // Out-of-range arguments become Keys and Linear before anything is written, so save() never
  // stores a value that load() would reject.
  if (layout < Keys || layout > Sae) layout = Keys;
  if (curve != Smooth) curve = Linear;
  PrefsStore::Batch batch;
  PrefsStore::setInt(kLayoutKey, layout);
  PrefsStore::setInt(kCurveKey, curve);
  Input::setPadLayout(layout, curve);
}

int ArmLayout::layout() { return Input::padLayout(); }

int ArmLayout::curve() { return Input::padCurve(); }

float ArmLayout::response(float deflection, int curve) {
  const float magnitude = std::abs(deflection);
  // Written as a negated test so that a NaN deflection also gives 0.
  if (!(magnitude > DeadZone)) return 0.0f;
  // Rescaled so motion starts from 0 at the dead zone's edge instead of jumping to 0.15. A
  // deflection of 0.3625 gives 0.2125 / 0.85 = 0.25, which Smooth then lowers to about 0.156.
  float share = std::fmin((magnitude - DeadZone) / (1.0f - DeadZone), 1.0f);
  // Smooth: fine control near the centre, the same full speed at the end.
  if (curve == Smooth) share = share * share * (3.0f - 2.0f * share);
  return std::copysign(share, deflection);
}

ArmLayout::Rates ArmLayout::rates() {
  Rates rates{};
  const int layout = Input::padLayout();
  if (layout != Iso && layout != Sae) return rates;
  const int curve = Input::padCurve();
  const auto stick = [&](const char* axis) { return response(Input::padAxis(axis), curve); };
  // Stick y is negative forward. Forward moves the dipper out (its forward) and lowers the boom
  // (its back); left swings left (its forward); right dumps the bucket (its forward).
  const float leftForward = -stick("pad.lefty"), rightForward = -stick("pad.righty");
  rates[Swing] = -stick("pad.leftx");
  rates[Bucket] = stick("pad.rightx");
  rates[Dipper] = layout == Iso ? leftForward : rightForward;
  // Under Iso, a right stick pushed fully forward reads -1, so rightForward is 1 and the boom gets
  // -1.
  rates[Boom] = -(layout == Iso ? rightForward : leftForward);
  return rates;
}

float ArmLayout::throttle() {
  if (Input::padLayout() == Keys) return 0.0f;
  return Input::padAxis("pad.righttrigger") - Input::padAxis("pad.lefttrigger");
}

float ArmLayout::steering() {
  if (Input::padLayout() == Keys) return 0.0f;
  // Both D-pad sides held together cancel to 0.
  return float(Input::padButton("dpright")) - float(Input::padButton("dpleft"));
}
