/*
 * Renders the mixer into memory and measures the result: generated sine clips go in, interleaved
 * stereo floats come out, and pitch is read by counting the tone's cycles. Time is simply the
 * number of frames asked for, at 48,000 to the second, so neither a device nor a clock is
 * involved. Voices are addressed by the id that play returns, and they move on only when the
 * buffer is mixed. The last tests turn wave bytes and the sound files of the assets folder into
 * clips.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Mixer.h"

namespace {

constexpr int kRate = 48000;

// A clip of `seconds` of a sine at `hz`, sampled at the mixer's rate.
std::shared_ptr<SoundClip> sineClip(double hz, double seconds) {
  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = kRate;
  clip->samples.resize(size_t(seconds * kRate));
  // The wave starts at zero and peaks at 0.5, which the volume test relies on for its expected
  // levels.
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = float(0.5 * std::sin(2 * 3.14159265358979 * hz * double(i) / kRate));
  return clip;
}

std::vector<float> mix(Mixer& mixer, int frames) {
  // Each frame is two floats, left then right.
  std::vector<float> out(size_t(frames) * 2);
  mixer.mix(out.data(), frames);
  return out;
}

// Upward zero crossings of the left channel: one per cycle of the tone.
int cycles(const std::vector<float>& stereo) {
  int n = 0;
  // The step of two stays on the left channel. A silent buffer counts nothing, because zero is not
  // below zero.
  for (size_t i = 2; i < stereo.size(); i += 2)
    if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++n;
  return n;
}

TEST(Mixer, PitchOfAPlayingVoiceChangesTheRateOfItsOutput) {
  struct Case {
    float pitch;
    int expectedCycles;
  };
  // A tenth of a second of 1000 Hz holds 100 cycles, so pitch 2 gives 200 and pitch 0.5 gives 50.
  // The two-second clip is long enough not to run out in any case.
  for (const Case c : {Case{1.0f, 100}, Case{2.0f, 200}, Case{0.5f, 50}}) {
    Mixer mixer(kRate);
    const Mixer::VoiceId id = mixer.play(sineClip(1000, 2.0), {1.0f, 1.0f, false});
    mix(mixer, kRate / 10);  // a tenth of a second at the normal pitch
    mixer.setPitch(id, c.pitch);
    EXPECT_NEAR(cycles(mix(mixer, kRate / 10)), c.expectedCycles, 1) << "pitch " << c.pitch;
  }
}

TEST(Mixer, AHigherPitchEndsTheClipSooner) {
  Mixer mixer(kRate);
  const Mixer::VoiceId normal = mixer.play(sineClip(100, 0.5), {1.0f, 1.0f, false});
  const Mixer::VoiceId fast = mixer.play(sineClip(100, 0.5), {1.0f, 2.0f, false});
  // The clip has 24,000 samples, which pitch 2 uses up in 12,000 frames; the extra 100 are margin.
  // The normal voice then has 11,900 left, fewer than the 12,000 mixed next.
  mix(mixer, kRate / 4 + 100);
  EXPECT_FALSE(mixer.isPlaying(fast));
  EXPECT_TRUE(mixer.isPlaying(normal));
  mix(mixer, kRate / 4);
  EXPECT_FALSE(mixer.isPlaying(normal));
}

TEST(Mixer, LoopingVoicePlaysOnUntilStopped) {
  Mixer mixer(kRate);
  // A tenth of a second holds ten whole cycles, so the loop joins without a jump and one second
  // still counts 100.
  const Mixer::VoiceId id = mixer.play(sineClip(100, 0.1), {1.0f, 1.0f, true});
  const std::vector<float> out = mix(mixer, kRate);
  EXPECT_TRUE(mixer.isPlaying(id));
  EXPECT_NEAR(cycles(out), 100, 1);
  mixer.stop(id);
  EXPECT_FALSE(mixer.isPlaying(id));
  EXPECT_EQ(cycles(mix(mixer, kRate / 10)), 0);
}

TEST(Mixer, ListenerPauseSilencesAndHoldsEveryVoice) {
  Mixer mixer(kRate);
  const Mixer::VoiceId id = mixer.play(sineClip(100, 0.2), {1.0f, 1.0f, false});
  mixer.setPaused(true);
  for (float s : mix(mixer, kRate)) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(mixer.isPlaying(id));
  mixer.setPaused(false);
  // The pause lasted five times the clip's length, yet all 20 cycles are still to come: the voice
  // resumes where it was held.
  EXPECT_NEAR(cycles(mix(mixer, kRate / 5)), 20, 1);
}

TEST(Mixer, VolumeScalesTheSamplesAndVoicesAddUp) {
  Mixer mixer(kRate);
  auto clip = sineClip(100, 1.0);
  mixer.play(clip, {0.5f, 1.0f, false});
  // One cycle is 480 frames, so 2000 frames are sure to contain a peak.
  const std::vector<float> half = mix(mixer, 2000);
  Mixer both(kRate);
  both.play(clip, {0.5f, 1.0f, false});
  both.play(clip, {0.5f, 1.0f, false});
  const std::vector<float> sum = mix(both, 2000);
  float peakHalf = 0, peakSum = 0;
  for (size_t i = 0; i < half.size(); ++i) {
    peakHalf = std::max(peakHalf, std::abs(half[i]));
    peakSum = std::max(peakSum, std::abs(sum[i]));
  }
  // The clip's 0.5 peak at volume 0.5 gives 0.25; two voices started together are in phase and add
  // to 0.5.
  EXPECT_NEAR(peakHalf, 0.25f, 0.01f);
  EXPECT_NEAR(peakSum, 0.5f, 0.01f);
}

TEST(Mixer, ResamplesClipsOfAnotherRate) {
  Mixer mixer(kRate);
  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = 24000;  // 100 Hz at half the mixer's rate
  clip->samples.resize(24000);
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = float(std::sin(2 * 3.14159265358979 * 100 * double(i) / 24000));
  mixer.play(clip, {1.0f, 1.0f, false});
  // Played sample for sample, the clip would sound an octave too high and count 100 cycles here
  // instead of 50.
  EXPECT_NEAR(cycles(mix(mixer, kRate / 2)), 50, 1);
}

TEST(Mixer, MissingOrEmptyClipPlaysNothing) {
  Mixer mixer(kRate);
  // Id 0 stands for no voice started, so callers can tell it from a playing one.
  EXPECT_EQ(mixer.play(nullptr, {}), 0u);
  EXPECT_EQ(mixer.play(std::make_shared<SoundClip>(), {}), 0u);
  EXPECT_EQ(mixer.voiceCount(), 0);
  mixer.stop(12345);  // unknown ids are ignored
}

TEST(SoundClip, DecodesWaveAndRejectsOtherBytesWithAReason) {
  // 16-bit mono PCM, 4 samples.
  std::vector<unsigned char> wav = {'R', 'I', 'F',  'F',  44, 0, 0, 0, 'W',  'A', 'V',  'E',  'f',
                                    'm', 't', ' ',  16,   0,  0, 0, 1, 0,    1,   0,    0x44, 0xAC,
                                    0,   0,   0x88, 0x58, 1,  0, 2, 0, 16,   0,   'd',  'a',  't',
                                    'a', 8,   0,    0,    0,  0, 0, 0, 0x40, 0,   0xC0, 0xFF, 0x7F};
  std::string error;
  auto clip = SoundClip::decodeWav(wav, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->sampleRate, 44100);
  ASSERT_EQ(clip->samples.size(), 4u);
  EXPECT_FLOAT_EQ(clip->samples[1], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples[2], -0.5f);

  EXPECT_FALSE(SoundClip::decodeWav({'n', 'o', 'p', 'e'}, error));
  EXPECT_EQ(error, "not a RIFF/WAVE file");
  wav[40] = 200;  // data chunk longer than the file
  // The error string is reused, so this failure must replace the text left by the one before.
  EXPECT_FALSE(SoundClip::decodeWav(wav, error));
  EXPECT_EQ(error, "truncated chunk");
}

TEST(SoundClip, GeneratedClipsLoad) {
  for (const char* id : {"engine", "hydraulic", "door", "drill", "wallbreak", "click", "dirtpour"}) {
    std::string error;
    auto clip = SoundClip::loadWav(std::string(BACKHOE_TEST_ASSETS) + "/sounds/" + id + ".wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->seconds(), 0.01) << id;
  }
}

}  // namespace
