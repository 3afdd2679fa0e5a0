/*
 * Turns WAV bytes into mono float samples. loadWav() reads the whole file and hands it to
 * decodeWav(), which walks the chunks, remembers the format from "fmt " and returns a clip at the
 * first "data" chunk. The format therefore has to come before the data, and other chunks are
 * stepped over.
 */
#include "engine/audio/SoundClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: in readU16,
// 0x44 0xAC gives 0xAC44, which is 44100.
uint32_t readU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t readU16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

struct WavFormat {
  uint16_t encoding = 0;  // 1 PCM, 3 IEEE float
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

float decodeSample(const unsigned char* p, const WavFormat& f) {
  if (f.encoding == 3) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
  }
  // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992;
  // 16-bit ones are signed.
  if (f.bits == 8) return (float(p[0]) - 128.0f) / 128.0f;
  return float(int16_t(readU16(p))) / 32768.0f;
}

// Besides refusing what decodeSample() cannot read, this keeps the frame size between 1 and 8
// bytes, so decodeWav() never divides by zero.
bool formatSupported(const WavFormat& f) {
  const bool pcm = f.encoding == 1 && (f.bits == 8 || f.bits == 16);
  const bool flt = f.encoding == 3 && f.bits == 32;
  return (pcm || flt) && (f.channels == 1 || f.channels == 2) && f.rate >= 1000 && f.rate <= 192000;
}

}  // namespace

double SoundClip::seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }

std::shared_ptr<SoundClip> SoundClip::loadWav(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  auto clip = decodeWav(bytes, error);
  if (!clip) error = path + ": " + error;
  return clip;
}

std::shared_ptr<SoundClip> SoundClip::decodeWav(const std::vector<unsigned char>& bytes, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  WavFormat format;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    const uint32_t size = readU32(chunk + 4);
    const size_t body = pos + 8;
    // Compared by subtraction because body + size could wrap where size_t has 32 bits; the loop
    // condition ensures that body is within the buffer.
    if (size > bytes.size() - body) {
      error = "truncated chunk";
      return nullptr;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = {readU16(chunk + 8), readU16(chunk + 10), readU32(chunk + 12), readU16(chunk + 22)};
      haveFormat = true;
      if (!formatSupported(format)) {
        error = "unsupported sample format (need 8/16-bit PCM or 32-bit float, 1-2 channels)";
        return nullptr;
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data chunk before fmt chunk";
        return nullptr;
      }
      auto clip = std::make_shared<SoundClip>();
      clip->sampleRate = int(format.rate);
      const size_t frameBytes = size_t(format.bits / 8) * format.channels;
      // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, 4 bytes a frame, give 2
      // frames.
      const size_t frames = size / frameBytes;
      clip->samples.resize(frames);
      for (size_t i = 0; i < frames; ++i) {
        const unsigned char* p = bytes.data() + body + i * frameBytes;
        float v = decodeSample(p, format);
        if (format.channels == 2) v = 0.5f * (v + decodeSample(p + format.bits / 8, format));
        clip->samples[i] = v;
      }
      return clip;
    }
    // A 5-byte body moves pos by 8 + 5 + 1 = 14.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = "no data chunk";
  return nullptr;
}
