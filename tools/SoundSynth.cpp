#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>

namespace SoundSynth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Deterministic noise so every build writes the same bytes.
struct Noise {
  uint32_t state = 0x12345678u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> render(double seconds, const std::function<float(double t, Noise&)>& f) {
  std::vector<float> out(size_t(seconds * kRate));
  Noise noise;
  for (size_t i = 0; i < out.size(); ++i) out[i] = f(double(i) / kRate, noise);
  return out;
}

float sine(double freq, double t) { return float(std::sin(2.0 * kPi * freq * t)); }

// Diesel idle: a low fundamental with harmonics and a slow firing throb. Loops seamlessly
// because every frequency is a whole number of cycles in one second.
std::vector<float> engine() {
  return render(1.0, [](double t, Noise& n) {
    const float throb = 0.75f + 0.25f * sine(12.0, t);
    const float tone = 0.5f * sine(45.0, t) + 0.3f * sine(90.0, t) + 0.15f * sine(135.0, t);
    return 0.6f * throb * tone + 0.03f * n.next();
  });
}

// Hydraulic pump whine: a steady high tone over hiss, also a seamless one-second loop.
std::vector<float> hydraulic() {
  float lowpass = 0.0f;
  return render(1.0, [lowpass](double t, Noise& n) mutable {
    lowpass += 0.1f * (n.next() - lowpass);
    return 0.25f * sine(420.0, t) + 0.1f * sine(840.0, t) + 0.3f * lowpass;
  });
}

// Cabin door: a short latch click followed by a damped low thud.
std::vector<float> door() {
  return render(0.35, [](double t, Noise& n) {
    const float latch = t < 0.01 ? 0.6f * n.next() : 0.0f;
    const float thud = float(std::exp(-18.0 * t)) * sine(80.0, t);
    return latch + 0.8f * thud;
  });
}

// Rock drill: fast hammer blows on a rough rumble; a seamless one-second loop.
std::vector<float> drill() {
  return render(1.0, [](double t, Noise& n) {
    const double phase = std::fmod(t * 20.0, 1.0);
    const float blow = float(std::exp(-30.0 * phase));
    return 0.7f * blow * n.next() + 0.2f * sine(60.0, t);
  });
}

// Wall break: a burst of crumbling noise with falling debris, fading over a second.
std::vector<float> wallbreak() {
  float lowpass = 0.0f;
  return render(1.2, [lowpass](double t, Noise& n) mutable {
    lowpass += 0.25f * (n.next() - lowpass);
    const float debris = std::fmod(t * 13.0, 1.0) < 0.2 ? 0.3f * n.next() : 0.0f;
    return float(std::exp(-3.0 * t)) * (0.9f * lowpass + debris) + float(std::exp(-12.0 * t)) * 0.5f * sine(55.0, t);
  });
}

// UI click: a very short tick.
std::vector<float> click() {
  return render(0.04, [](double t, Noise&) { return float(std::exp(-200.0 * t)) * sine(2000.0, t); });
}

// Dirt pouring out of a bucket: rustling low noise that swells and dies away.
std::vector<float> dirtpour() {
  float lowpass = 0.0f;
  return render(1.6, [lowpass](double t, Noise& n) mutable {
    lowpass += 0.08f * (n.next() - lowpass);
    const float envelope = float(std::sin(kPi * std::min(t / 1.6, 1.0)));
    return 1.2f * envelope * lowpass;
  });
}

}  // namespace

std::vector<std::string> ids() { return {"engine", "hydraulic", "door", "drill", "wallbreak", "click", "dirtpour"}; }

std::vector<float> make(const std::string& id) {
  if (id == "engine") return engine();
  if (id == "hydraulic") return hydraulic();
  if (id == "door") return door();
  if (id == "drill") return drill();
  if (id == "wallbreak") return wallbreak();
  if (id == "click") return click();
  if (id == "dirtpour") return dirtpour();
  return {};
}

bool writeWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  return bool(out);
}

}  // namespace SoundSynth
