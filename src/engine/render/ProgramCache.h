#pragma once
// Linked GL programs kept as driver binaries on disk, so that a second start skips compiling.
// A file is keyed on a hash of the driver (GL_RENDERER, GL_VERSION) and both shader texts, and
// carries a checksum: a damaged, foreign or refused binary is logged once and rebuilt.

#include <cstdint>
#include <string>

class ProgramCache {
 public:
  // The cache of the running game, in defaultFolder() until setFolder() says otherwise.
  static ProgramCache& instance();
  // $XDG_CACHE_HOME/backhoe, else ~/.cache/backhoe; empty when neither is known.
  static std::string defaultFolder();

  // Where the files go; empty turns the cache off.
  void setFolder(const std::string& folder);
  const std::string& folder() const { return folder_; }
  // Keys entries on this driver name instead of the context's GL_RENDERER and GL_VERSION
  // (empty: the context's again); tests stand in for a driver update with it.
  void setDriverName(const std::string& name) { driverName_ = name; }

  // Fills the (unlinked) program from the cache; false when there is no usable entry.
  bool load(unsigned program, const char* vertexSource, const char* fragmentSource);
  // Writes the linked program's binary (linked with the retrievable hint).
  void store(unsigned program, const char* vertexSource, const char* fragmentSource);

  // The file an entry for these sources lives in, under the current driver.
  std::string pathFor(const char* vertexSource, const char* fragmentSource) const;
  int hits() const { return hits_; }  // programs loaded from the cache so far

 private:
  uint64_t keyFor(const char* vertexSource, const char* fragmentSource) const;

  std::string folder_;
  std::string driverName_;
  bool folderSet_ = false;
  int hits_ = 0;
};
