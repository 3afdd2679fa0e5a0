/*
 * Sends each log line to stderr, to a size-limited file and to a list in memory that drain() hands
 * over and empties. gMutex guards all of that state. It is not recursive, so code that holds it
 * must not call line(); this is why openFile() returns its problems as text.
 */
#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::mutex gMutex;  // downloads finish on a worker thread and may log from there
std::vector<std::string> gCapture;
bool gEcho = true;
std::FILE* gFile = nullptr;
size_t gWritten = 0;
constexpr size_t kCaptureLimit = 10000;         // nobody drains in a plain game run
constexpr size_t kFileLimit = 2 * 1024 * 1024;  // per run
constexpr int kKeptRuns = 3;                    // backhoe.1.log ... backhoe.3.log

fs::path runLog(const fs::path& folder, int age) {
  return folder / (age == 0 ? std::string("backhoe.log") : "backhoe." + std::to_string(age) + ".log");
}

// Works from the oldest file to the newest so that no rename overwrites a file still to be moved:
// 3 is removed, 2 becomes 3, 1 becomes 2, and backhoe.log becomes 1.
void rotate(const fs::path& folder) {
  std::error_code ec;
  fs::remove(runLog(folder, kKeptRuns), ec);
  for (int age = kKeptRuns - 1; age >= 0; --age)
    if (fs::exists(runLog(folder, age), ec)) fs::rename(runLog(folder, age), runLog(folder, age + 1), ec);
}

// The caller holds gMutex.
void writeToFile(std::string_view text) {
  if (!gFile || gWritten >= kFileLimit) return;
  gWritten += text.size() + 1;
  // The line that would reach the limit is replaced by the notice. gWritten then stays at or above
  // the limit, so the notice appears once.
  if (gWritten >= kFileLimit) {
    std::fputs("log: the file is full, later lines are not written\n", gFile);
  } else {
    std::fwrite(text.data(), 1, text.size(), gFile);
    std::fputc('\n', gFile);
  }
  std::fflush(gFile);  // a crash keeps what led to it
}
}  // namespace

namespace Log {

void line(std::string_view text) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gEcho) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  writeToFile(text);
  // Drops the oldest 5000 lines in one go, so the remaining ones are not shifted again on each new
  // line.
  if (gCapture.size() >= kCaptureLimit) gCapture.erase(gCapture.begin(), gCapture.begin() + kCaptureLimit / 2);
  gCapture.emplace_back(text);
}

std::vector<std::string> drain() {
  std::lock_guard<std::mutex> lock(gMutex);
  std::vector<std::string> out;
  out.swap(gCapture);
  return out;
}

void setEcho(bool on) {
  std::lock_guard<std::mutex> lock(gMutex);
  gEcho = on;
}

std::string defaultFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return (fs::path(state) / "backhoe").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "state" / "backhoe").string();
  return "";
}

// Returns "" on success. The previous file is closed first, so after a failure no file is open and
// lines go on to stderr and memory.
std::string openFile(const std::string& folder) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
  gWritten = 0;
  if (folder.empty()) return "no folder for the log file (set XDG_STATE_HOME or HOME)";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot make " + folder + ": " + ec.message();
  rotate(folder);
  const fs::path path = runLog(folder, 0);
  gFile = std::fopen(path.c_str(), "w");
  if (!gFile) return "cannot write " + path.string();
  return "";
}

void closeFile() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
}

}  // namespace Log
