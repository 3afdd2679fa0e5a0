#include "engine/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// No affinity on the value column: an int stays an int and a float a float, even 2.0.
// The key's default BINARY collation keeps "level" and "Level" apart.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL"
    ") STRICT, WITHOUT ROWID";

constexpr int kBusyTimeoutMs = 2000;

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// sqlite3_bind_text binds NULL for a null pointer, which an empty string_view may carry.
void bindKey(sqlite3_stmt* statement, std::string_view key) {
  sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Runs SQL to the end; FIRST receives the first column of the first row, if any.
int run(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool firstRow = true;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (firstRow && first) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *first = text ? reinterpret_cast<const char*>(text) : "";
    }
    firstRow = false;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The int or float in column COLUMN; nothing for other types and for integers no 32-bit int
// can hold, which the game never wrote.
std::optional<PrefsDatabase::Value> columnValue(sqlite3_stmt* statement, int column) {
  const int type = sqlite3_column_type(statement, column);
  const sqlite3_int64 whole = sqlite3_column_int64(statement, column);
  if (type == SQLITE_INTEGER && whole >= std::numeric_limits<int32_t>::min() &&
      whole <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(whole);
  if (type == SQLITE_FLOAT) return static_cast<float>(sqlite3_column_double(statement, column));
  return std::nullopt;
}

// Hands each readable row of STATEMENT (key, value) to TAKE until TAKE returns false; true when
// the rows ran out without an error.
bool eachRow(sqlite3_stmt* statement, const std::function<bool(PrefsDatabase::Entry)>& take) {
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    std::optional<PrefsDatabase::Value> value = columnValue(statement, 1);
    if (value && !take({std::move(key), *value})) return true;
  }
  return rc == SQLITE_DONE;
}

// Every entry of SOURCE's preference table that can still be read: forwards up to the first
// damaged page, then backwards from the last key down to it. Nothing when there is no such table.
std::optional<std::vector<PrefsDatabase::Entry>> readableEntries(sqlite3* source) {
  sqlite3_stmt* forward = nullptr;
  sqlite3_stmt* backward = nullptr;
  std::optional<std::vector<PrefsDatabase::Entry>> all;
  if (sqlite3_prepare_v2(source, "SELECT key, value FROM prefs ORDER BY key", -1, &forward, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(source, "SELECT key, value FROM prefs ORDER BY key DESC", -1, &backward, nullptr) ==
          SQLITE_OK) {
    all.emplace();
    const bool whole = eachRow(forward, [&all](PrefsDatabase::Entry entry) {
      all->push_back(std::move(entry));
      return true;
    });
    const std::optional<std::string> last = all->empty() ? std::nullopt : std::optional(all->back().key);
    if (!whole)
      eachRow(backward, [&all, &last](PrefsDatabase::Entry entry) {
        if (last && entry.key <= *last) return false;
        all->push_back(std::move(entry));
        return true;
      });
  }
  sqlite3_finalize(forward);
  sqlite3_finalize(backward);
  return all;
}

// A file: URI for PATH, percent-encoded so that "?" or "#" in a folder name stay part of it.
std::string fileUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

// FILE opened for reading only, or null. When the folder does not let anyone create the
// shared-memory file a log needs, the file is opened as immutable: nobody can write it anyway.
sqlite3* openForReading(const std::string& file) {
  for (const char* options : {"?mode=ro", "?immutable=1"}) {
    sqlite3* db = nullptr;
    const std::string uri = fileUri(file) + options;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Opening is lazy: only a read shows whether the file can be reached.
    if (rc == SQLITE_OK) rc = run(db, "SELECT count(*) FROM sqlite_schema");
    if (rc == SQLITE_OK) return db;
    sqlite3_close_v2(db);
  }
  return nullptr;
}

std::optional<std::vector<PrefsDatabase::Entry>> readableEntries(const std::string& file) {
  sqlite3* source = openForReading(file);
  if (!source) return std::nullopt;
  std::optional<std::vector<PrefsDatabase::Entry>> all = readableEntries(source);
  sqlite3_close_v2(source);
  return all;
}

long killAtCommitFromEnvironment() {
  const char* text = std::getenv("BACKHOE_STORE_KILL_AT_COMMIT");
  return text ? std::max(0L, std::strtol(text, nullptr, 10)) : 0;
}

}  // namespace

PrefsDatabase::PrefsDatabase() { openInMemory(); }

PrefsDatabase::PrefsDatabase(const fs::path& file) : killAtCommit_(killAtCommitFromEnvironment()) {
  // An absolute path never starts with "file:", so SQLite cannot take it for a URI.
  std::string problem;
  std::error_code error;
  file_ = fs::absolute(file, error);
  if (!error) fs::create_directories(file_.parent_path(), error);
  if (error) {
    problem = "cannot create its folder: " + error.message();
  } else {
    OpenResult result = tryOpen(file_.string(), problem);
    if (result == OpenResult::damaged) {
      const std::vector<Entry> kept = readableEntries(file_.string()).value_or(std::vector<Entry>{});
      if (moveDamagedFileAside(problem, kept.size())) {
        result = tryOpen(file_.string(), problem);
        if (result == OpenResult::ok) insertAll(kept);
      }
    }
    if (result == OpenResult::ok && sqlite3_db_readonly(db_, "main") == 1) {
      problem = "the file is read-only";
      closeConnection();
      result = OpenResult::unusable;
    }
    if (result == OpenResult::ok) {
      persistent_ = true;
      return;
    }
    if (fs::exists(file_, error) && openReadOnlyCopy(problem)) return;
  }
  Log::line("preference store: cannot use " + file_.string() + " (" + problem +
            "); settings and progress are kept in memory until the game quits");
  openInMemory();
}

PrefsDatabase::~PrefsDatabase() { closeConnection(); }

PrefsDatabase::OpenResult PrefsDatabase::tryOpen(const std::string& target, std::string& problem) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
  int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  const bool onDisk = target != ":memory:";
  std::string answer;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known to be sound, closing must not checkpoint a log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (onDisk) rc = run(db_, "PRAGMA quick_check", &answer);
    if (rc == SQLITE_OK && onDisk && answer != "ok") {
      problem = "integrity check: " + answer;
      closeConnection();
      return OpenResult::damaged;
    }
    if (rc == SQLITE_OK) rc = run(db_, kCreateTable);
  }
  if (rc == SQLITE_OK) {
    rc = prepareStatements();
    // The file is a database, but its "prefs" table is not ours.
    if (rc != SQLITE_OK && !isDamage(rc)) {
      problem = std::string("not a preference table: ") + sqlite3_errmsg(db_);
      closeConnection();
      return OpenResult::damaged;
    }
  }
  // Only now that the file is known to be ours: switching to WAL rewrites its header.
  if (rc == SQLITE_OK && onDisk) rc = run(db_, "PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK && onDisk) rc = run(db_, "PRAGMA synchronous=NORMAL");
  if (rc == SQLITE_OK) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::ok;
  }
  problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  closeConnection();
  return isDamage(rc) ? OpenResult::damaged : OpenResult::unusable;
}

int PrefsDatabase::prepareStatements() {
  const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
  };
  int rc = prepare("SELECT value FROM prefs WHERE key = ?1", &select_);
  if (rc == SQLITE_OK) rc = prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &upsert_);
  if (rc == SQLITE_OK) rc = prepare("DELETE FROM prefs", &clear_);
  if (rc == SQLITE_OK) rc = prepare("SELECT key, value FROM prefs ORDER BY key", &list_);
  return rc;
}

bool PrefsDatabase::moveDamagedFileAside(const std::string& problem, size_t kept) {
  std::error_code error;
  const auto taken = [&error](const std::string& path) {
    return fs::exists(path, error) || fs::exists(path + "-wal", error);
  };
  const std::string base = file_.string();
  const std::string stamp = base + ".damaged-" + timestamp();
  std::string aside = stamp;
  for (int n = 2; taken(aside); ++n) aside = stamp + "-" + std::to_string(n);
  fs::rename(base, aside, error);
  if (error) return false;
  // The old log and journal belong to the damaged file: a fresh file must never replay them.
  for (const char* companion : {"-wal", "-journal"})
    if (fs::exists(base + companion, error)) fs::rename(base + companion, aside + companion, error);
  fs::remove(base + "-shm", error);
  Log::line("preference store: " + base + " was damaged (" + problem + "); moved it to " + aside +
            " and started a fresh store with the " + std::to_string(kept) + " keys that could still be read");
  return true;
}

// The session plays on a memory copy of what the file holds, so progress shows and changes
// work until the game quits; nothing tries the file again, so nothing is logged per write.
bool PrefsDatabase::openReadOnlyCopy(const std::string& problem) {
  const std::optional<std::vector<Entry>> kept = readableEntries(file_.string());
  std::string memoryProblem;
  if (!kept || tryOpen(":memory:", memoryProblem) != OpenResult::ok) return false;
  insertAll(*kept);
  Log::line("preference store: cannot write " + file_.string() + " (" + problem + "); showing the " +
            std::to_string(kept->size()) + " keys it holds, changes will not be kept");
  return true;
}

void PrefsDatabase::insertAll(const std::vector<Entry>& all) {
  beginBatch();
  for (const Entry& entry : all) {
    bindKey(upsert_, entry.key);
    if (const auto* whole = std::get_if<int32_t>(&entry.value))
      sqlite3_bind_int(upsert_, 2, *whole);
    else
      sqlite3_bind_double(upsert_, 2, static_cast<double>(std::get<float>(entry.value)));
    step(upsert_, "copying " + entry.key);
  }
  endBatch();
}

void PrefsDatabase::openInMemory() {
  std::string problem;
  if (tryOpen(":memory:", problem) != OpenResult::ok)
    Log::line("preference store: cannot open a memory store (" + problem + "); nothing is kept");
}

void PrefsDatabase::closeConnection() {
  for (sqlite3_stmt** statement : {&select_, &upsert_, &clear_, &list_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsDatabase::hasKey(std::string_view key) {
  if (!db_) return false;
  bindKey(select_, key);
  const int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) report("reading " + std::string(key));
  sqlite3_reset(select_);
  return rc == SQLITE_ROW;
}

std::optional<PrefsDatabase::Value> PrefsDatabase::read(std::string_view key) {
  if (!db_) return std::nullopt;
  bindKey(select_, key);
  std::optional<Value> value;
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    value = columnValue(select_, 0);
  } else if (rc != SQLITE_DONE) {
    report("reading " + std::string(key));
  }
  sqlite3_reset(select_);
  return value;
}

std::optional<int32_t> PrefsDatabase::readInt(std::string_view key) {
  const std::optional<Value> value = read(key);
  if (value && std::holds_alternative<int32_t>(*value)) return std::get<int32_t>(*value);
  return std::nullopt;
}

// A hand edit can leave an infinity (SQLite reads "1e999" as one): it reads as absent.
std::optional<float> PrefsDatabase::readFloat(std::string_view key) {
  const std::optional<Value> value = read(key);
  if (value && std::holds_alternative<float>(*value) && std::isfinite(std::get<float>(*value)))
    return std::get<float>(*value);
  return std::nullopt;
}

void PrefsDatabase::writeInt(std::string_view key, int32_t value) {
  if (!db_) return;
  if (batchDepth_ == 0) beforeCommit();
  bindKey(upsert_, key);
  sqlite3_bind_int(upsert_, 2, value);
  step(upsert_, "writing " + std::string(key));
}

void PrefsDatabase::writeFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    const char* shown = std::isnan(value) ? "NaN" : value > 0 ? "inf" : "-inf";
    Log::line(std::string("preference store: refused to store ") + shown + " under \"" + std::string(key) +
              "\": not a finite number");
    return;
  }
  if (!db_) return;
  if (batchDepth_ == 0) beforeCommit();
  bindKey(upsert_, key);
  sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
  step(upsert_, "writing " + std::string(key));
}

void PrefsDatabase::deleteAll() {
  if (!db_) return;
  if (batchDepth_ == 0) beforeCommit();
  step(clear_, "deleting all keys");
}

void PrefsDatabase::beginBatch() {
  if (batchDepth_++ > 0 || !db_) return;
  if (run(db_, "BEGIN") != SQLITE_OK) report("starting a batch");
}

void PrefsDatabase::endBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0 || !db_) return;
  // Without a transaction (BEGIN failed) the writes were committed one by one.
  if (!sqlite3_get_autocommit(db_)) {
    beforeCommit();
    if (run(db_, "COMMIT") == SQLITE_OK) {
      lastReported_.clear();
    } else {
      report("committing a batch");
      if (!sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
    }
  }
  if (flushAfterBatch_) {
    flushAfterBatch_ = false;
    flush();
  }
}

void PrefsDatabase::beforeCommit() {
  if (killAtCommit_ > 0 && persistent_ && ++commits_ == killAtCommit_) raise(SIGKILL);
}

void PrefsDatabase::flush() {
  if (!db_ || !persistent_) return;
  if (batchDepth_ > 0) {
    flushAfterBatch_ = true;
    return;
  }
  // TRUNCATE copies the log into the database file and syncs both (synchronous NORMAL syncs at
  // checkpoints), then empties the log: the file alone then holds every committed write.
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) report("flushing to disk");
}

std::vector<PrefsDatabase::Entry> PrefsDatabase::entries() {
  std::vector<Entry> all;
  if (!db_) return all;
  const bool whole = eachRow(list_, [&all](Entry entry) {
    all.push_back(std::move(entry));
    return true;
  });
  if (!whole) report("listing keys");
  sqlite3_reset(list_);
  return all;
}

// Runs a statement that returns no rows.
void PrefsDatabase::step(sqlite3_stmt* statement, const std::string& what) {
  if (sqlite3_step(statement) == SQLITE_DONE)
    lastReported_.clear();
  else
    report(what);
  sqlite3_reset(statement);
}

// Logs a failure once until something succeeds again: a full disk would otherwise add a line
// for every key of every save.
void PrefsDatabase::report(const std::string& what) {
  std::string reason = sqlite3_errmsg(db_);
  if (reason == lastReported_) return;
  Log::line("preference store: " + what + " failed: " + reason);
  lastReported_ = std::move(reason);
}
