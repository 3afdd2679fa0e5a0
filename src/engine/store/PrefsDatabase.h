#pragma once
// One SQLite connection holding the preference table: (key TEXT PRIMARY KEY, int or float value).
//
// Opening never fails: a damaged file is moved aside and a fresh one started with every key that
// could still be read; a file that can be read but not written is copied into memory, so the
// session shows its progress and keeps its changes until it quits; a file or folder that cannot
// be used at all leaves the store in memory for the session. Each writes one log line.
// Writes are committed at once (WAL, synchronous NORMAL), or together at the end of a batch;
// flush() checkpoints with full syncs.
//
// For crash tests, $BACKHOE_STORE_KILL_AT_COMMIT=N kills the process (SIGKILL) just before the
// Nth commit of a store in a file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class PrefsDatabase {
 public:
  using Value = std::variant<int32_t, float>;
  struct Entry {
    std::string key;
    Value value;
    bool operator==(const Entry&) const = default;
  };

  // A store that lives in memory only.
  PrefsDatabase();
  // The store in FILE; creates its folder when missing.
  explicit PrefsDatabase(const std::filesystem::path& file);
  // Closes with a final checkpoint, so the file stands alone afterwards.
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Whether the values reach a file (false for memory stores and after a fallback).
  bool persistent() const { return persistent_; }
  // The file asked for; empty for a memory store.
  const std::filesystem::path& file() const { return file_; }

  bool hasKey(std::string_view key);
  // The value under KEY when it holds that type; nothing when absent or of another type.
  std::optional<int32_t> readInt(std::string_view key);
  std::optional<float> readFloat(std::string_view key);
  // Replaces whatever KEY held, whatever its type, and commits.
  void writeInt(std::string_view key, int32_t value);
  // NaN and infinities cannot be stored: they are refused with a log line and the old value stays.
  void writeFloat(std::string_view key, float value);
  void deleteAll();
  // Moves every committed write into the database file and syncs it to the disk; inside a
  // batch it waits for the batch's commit.
  void flush();
  // Writes between the two are committed once, together; batches nest, the outermost commits.
  void beginBatch();
  void endBatch();
  // Every int and float entry, sorted by key (bytewise).
  std::vector<Entry> entries();

 private:
  enum class OpenResult { ok, damaged, unusable };

  OpenResult tryOpen(const std::string& target, std::string& problem);
  int prepareStatements();
  bool moveDamagedFileAside(const std::string& problem, size_t kept);
  bool openReadOnlyCopy(const std::string& problem);
  void insertAll(const std::vector<Entry>& all);
  void beforeCommit();
  void openInMemory();
  void closeConnection();
  std::optional<Value> read(std::string_view key);
  void step(sqlite3_stmt* statement, const std::string& what);
  void report(const std::string& what);

  std::filesystem::path file_;
  bool persistent_ = false;
  int batchDepth_ = 0;
  bool flushAfterBatch_ = false;
  long commits_ = 0;
  long killAtCommit_ = 0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  std::string lastReported_;
};
