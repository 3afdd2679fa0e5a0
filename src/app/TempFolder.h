#pragma once
// A fresh folder of this process's own under the temporary folder, removed again with the
// object: the demo and the soak keep their throw-away save there.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TempFolder {
 public:
  // Makes BASE/PREFIX<pid> in the first usable base ($TMPDIR, then /tmp). Null when none is;
  // `skipped` says for each base passed over why it was.
  static std::unique_ptr<TempFolder> make(const std::string& prefix, std::vector<std::string>& skipped);
  static std::unique_ptr<TempFolder> makeIn(const std::vector<std::string>& bases, const std::string& prefix,
                                            std::vector<std::string>& skipped);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};
