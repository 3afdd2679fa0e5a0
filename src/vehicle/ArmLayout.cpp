#include "vehicle/ArmLayout.h"

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/runtime/Engine.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {

constexpr char kLayoutKey[] = "ArmLayout";
constexpr char kCurveKey[] = "StickCurve";

int storedSetting(const char* key, int count) {
  const int value = PrefsStore::getInt(key, 0);
  if (value >= 0 && value < count) return value;
  Log::line(std::string("bad stored ") + key + " " + std::to_string(value) + ", using 0");
  return 0;
}

InputState& input() { return Engine::current().input(); }

}  // namespace

void ArmLayout::load() { input().setPadLayout(storedSetting(kLayoutKey, 3), storedSetting(kCurveKey, 2)); }

void ArmLayout::save(int layout, int curve) {
  if (layout < Keys || layout > Sae) layout = Keys;
  if (curve != Smooth) curve = Linear;
  PrefsStore::Batch batch;
  PrefsStore::setInt(kLayoutKey, layout);
  PrefsStore::setInt(kCurveKey, curve);
  input().setPadLayout(layout, curve);
}

int ArmLayout::layout() { return input().padLayout(); }

int ArmLayout::curve() { return input().padCurve(); }

float ArmLayout::response(float deflection, int curve) {
  const float magnitude = std::abs(deflection);
  if (!(magnitude > DeadZone)) return 0.0f;
  float share = std::fmin((magnitude - DeadZone) / (1.0f - DeadZone), 1.0f);
  // Smooth: fine control near the centre, the same full speed at the end.
  if (curve == Smooth) share = share * share * (3.0f - 2.0f * share);
  return std::copysign(share, deflection);
}

ArmLayout::Rates ArmLayout::rates() {
  const InputState& in = input();
  Rates rates{};
  const int layout = in.padLayout();
  if (layout != Iso && layout != Sae) return rates;
  const int curve = in.padCurve();
  const auto stick = [&](const char* axis) { return response(in.padAxis(axis), curve); };
  // Stick y is negative forward. Forward moves the dipper out (its forward) and lowers the boom
  // (its back); left swings left (its forward); right dumps the bucket (its forward).
  const float leftForward = -stick("pad.lefty"), rightForward = -stick("pad.righty");
  rates[Swing] = -stick("pad.leftx");
  rates[Bucket] = stick("pad.rightx");
  rates[Dipper] = layout == Iso ? leftForward : rightForward;
  rates[Boom] = -(layout == Iso ? rightForward : leftForward);
  return rates;
}

float ArmLayout::throttle() {
  if (input().padHoldsKeys()) return 0.0f;
  return input().padAxis("pad.righttrigger") - input().padAxis("pad.lefttrigger");
}

float ArmLayout::steering() {
  if (input().padHoldsKeys()) return 0.0f;
  return float(input().padButton("dpright")) - float(input().padButton("dpleft"));
}
