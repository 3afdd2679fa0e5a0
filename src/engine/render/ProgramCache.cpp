/*
 * Saves linked GL programs to disk and restores them, one file per combination of driver and
 * shader pair. Both directions derive the file name from the same hash, so a changed driver string
 * or shader text simply leads to another file. Loading checks the header and the checksum before
 * the driver sees the bytes, and a false result tells the caller to compile. The first load or
 * store picks the default folder if none was set, and a GL context must be current for both.
 */
#include "engine/render/ProgramCache.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "platform/Log.h"

namespace {

constexpr char kMagic[8] = {'B', 'H', 'P', 'R', 'O', 'G', '0', '1'};
constexpr size_t kMaxBinary = 64u << 20;  // no real program comes near this

// Written and read as raw memory, so its layout is the file format: 8 + 8 + 4 + 4 + 8 = 32 bytes
// ahead of the binary. A change here needs a new magic.
struct Header {
  char magic[8];
  uint64_t key;
  uint32_t format;
  uint32_t length;
  uint64_t checksum;  // of the binary
};

uint64_t fnv(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

uint64_t fnv(const char* text, uint64_t h) {
  // The terminator goes in too, so that "ab"+"c" and "a"+"bc" differ.
  return text ? fnv(text, std::strlen(text) + 1, h) : fnv("", 1, h);
}

}  // namespace

ProgramCache& ProgramCache::instance() {
  static ProgramCache cache;
  return cache;
}

std::string ProgramCache::defaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/backhoe";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/backhoe";
  return "";
}

void ProgramCache::setFolder(const std::string& folder) {
  folder_ = folder;
  folderSet_ = true;
}

uint64_t ProgramCache::keyFor(const char* vertexSource, const char* fragmentSource) const {
  uint64_t h = 1469598103934665603ull;
  // A set driver name replaces both context strings, and no GL query is then made for the key.
  if (driverName_.empty()) {
    h = fnv(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), h);
    h = fnv(reinterpret_cast<const char*>(glGetString(GL_VERSION)), h);
  } else {
    h = fnv(driverName_.c_str(), h);
  }
  h = fnv(vertexSource, h);
  return fnv(fragmentSource, h);
}

std::string ProgramCache::pathFor(const char* vertexSource, const char* fragmentSource) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin",
                static_cast<unsigned long long>(keyFor(vertexSource, fragmentSource)));
  return folder_ + "/" + name;
}

bool ProgramCache::load(unsigned program, const char* vertexSource, const char* fragmentSource) {
  if (!folderSet_) setFolder(defaultFolder());
  if (folder_.empty()) return false;
  const std::string path = pathFor(vertexSource, fragmentSource);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;  // not cached yet
  Header h{};
  std::vector<char> binary;
  const bool headerRead = bool(in.read(reinterpret_cast<char*>(&h), sizeof h));
  // The length is checked before the resize, so a corrupt header cannot ask for a huge buffer. The
  // key is compared as well, which catches a file that sits under the wrong name.
  const bool sane = headerRead && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
                    h.key == keyFor(vertexSource, fragmentSource) && h.length > 0 && h.length <= kMaxBinary;
  if (sane) {
    binary.resize(h.length);
    in.read(binary.data(), std::streamsize(h.length));
  }
  // After the binary the stream must be at its end, so both a truncated file and one with trailing
  // bytes are turned down.
  if (!sane || !in || in.peek() != EOF || fnv(binary.data(), binary.size()) != h.checksum) {
    Log::line("shader cache: " + path + " is damaged or not ours; compiling from source");
    return false;
  }
  glProgramBinary(program, GLenum(h.format), binary.data(), GLsizei(binary.size()));
  // The driver may reject a binary even when its bytes are intact; the link status is how it says
  // so.
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::line("shader cache: the driver refused " + path + "; compiling from source");
    return false;
  }
  ++hits_;
  return true;
}

void ProgramCache::store(unsigned program, const char* vertexSource, const char* fragmentSource) {
  if (!folderSet_) setFolder(defaultFolder());
  if (folder_.empty()) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || size_t(length) > kMaxBinary) return;  // the driver keeps no binaries
  std::vector<char> binary(static_cast<size_t>(length));
  GLenum format = 0;
  // The driver writes the real size back into length, and the buffer is cut to it so that the
  // checksum covers only those bytes.
  glGetProgramBinary(program, length, &length, &format, binary.data());
  if (length <= 0) return;
  binary.resize(size_t(length));
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = keyFor(vertexSource, fragmentSource);
  h.format = format;
  h.length = uint32_t(binary.size());
  h.checksum = fnv(binary.data(), binary.size());
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Written aside and renamed, so that a crash or a second game never leaves half a file.
  const std::string path = pathFor(vertexSource, fragmentSource);
  // It sits in the same folder as the final file, so the rename stays within one file system; the
  // process id keeps two running games from writing to the same temporary file.
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(binary.data(), std::streamsize(binary.size()));
    if (!out) {
      Log::line("shader cache: cannot write " + temporary);
      out.close();
      std::filesystem::remove(temporary, ec);
      return;
    }
  }
  // The block above has closed the stream by now, so its buffered bytes are written out before the
  // file gets its final name.
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    Log::line("shader cache: cannot write " + path + ": " + ec.message());
    std::filesystem::remove(temporary, ec);
  }
}
