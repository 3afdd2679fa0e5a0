#pragma once
// A decoded sound: mono float samples in -1...1 at its own sample rate.

#include <memory>
#include <string>
#include <vector>

struct SoundClip {
  std::string id;              // asset id the clip was loaded under
  int sampleRate = 44100;      // samples per second
  std::vector<float> samples;  // mono, -1...1

  // Length in seconds.
  double seconds() const;

  // Reads a RIFF/WAVE file (PCM 8/16-bit or 32-bit float, mono or stereo; stereo is downmixed).
  // On failure returns null and fills error with what was wrong.
  static std::shared_ptr<SoundClip> loadWav(const std::string& path, std::string& error);

  // Decodes a WAVE file held in memory; same rules as loadWav.
  static std::shared_ptr<SoundClip> decodeWav(const std::vector<unsigned char>& bytes, std::string& error);
};
