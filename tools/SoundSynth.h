#pragma once
// Synthesises the game's sound clips as 16-bit mono WAV files (44.1 kHz).

#include <string>
#include <vector>

namespace SoundSynth {

constexpr int kRate = 44100;

// One clip recipe by id: "engine", "hydraulic", "door", "drill", "wallbreak", "click",
// "dirtpour". Unknown ids give an empty buffer.
std::vector<float> make(const std::string& id);

// Every id make() knows.
std::vector<std::string> ids();

// Writes samples (-1...1) as a PCM WAV file; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples);

}  // namespace SoundSynth
