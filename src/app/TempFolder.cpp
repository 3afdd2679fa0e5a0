/*
 * Picks the first base folder that works, makes a folder named after the prefix and process id in
 * it, and deletes it with the object.
 */
#include "app/TempFolder.h"

#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

std::unique_ptr<TempFolder> TempFolder::make(const std::string& prefix, std::vector<std::string>& skipped) {
  std::vector<std::string> bases;
  // An empty TMPDIR counts as unset.
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) bases.push_back(tmp);
  bases.push_back("/tmp");
  return makeIn(bases, prefix, skipped);
}

std::unique_ptr<TempFolder> TempFolder::makeIn(const std::vector<std::string>& bases, const std::string& prefix,
                                               std::vector<std::string>& skipped) {
  for (const std::string& base : bases) {
    std::error_code ec;
    if (!fs::is_directory(base, ec)) {
      skipped.push_back(base + " is not a folder");
      continue;
    }
    const fs::path dir = fs::path(base) / (prefix + std::to_string(::getpid()));
    fs::remove_all(dir, ec);  // left by an earlier process of the same id
    // False without an error code means the folder still exists, so the reason is added only when
    // there is one.
    if (!fs::create_directory(dir, ec)) {
      skipped.push_back("cannot make a folder in " + base + (ec ? ": " + ec.message() : ""));
      continue;
    }
    return std::unique_ptr<TempFolder>(new TempFolder(dir));
  }
  return nullptr;
}

// The error_code form keeps a failed removal from throwing out of the destructor.
TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}
