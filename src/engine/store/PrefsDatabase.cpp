#include "engine/store/PrefsDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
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
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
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

}  // namespace

PrefsDatabase::PrefsDatabase() { openInMemory(); }

PrefsDatabase::PrefsDatabase(const fs::path& file) {
    // An absolute path never starts with "file:", so SQLite cannot take it for a URI.
    std::string problem;
    std::error_code error;
    file_ = fs::absolute(file, error);
    if (!error) fs::create_directories(file_.parent_path(), error);
    if (error) {
        problem = "cannot create its folder: " + error.message();
    } else {
        OpenResult result = tryOpen(file_.string(), problem);
        if (result == OpenResult::damaged && moveDamagedFileAside(problem))
            result = tryOpen(file_.string(), problem);
        if (result == OpenResult::ok) {
            persistent_ = true;
            return;
        }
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

bool PrefsDatabase::moveDamagedFileAside(const std::string& problem) {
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
              " and started a fresh store");
    return true;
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

std::optional<float> PrefsDatabase::readFloat(std::string_view key) {
    const std::optional<Value> value = read(key);
    if (value && std::holds_alternative<float>(*value)) return std::get<float>(*value);
    return std::nullopt;
}

void PrefsDatabase::writeInt(std::string_view key, int32_t value) {
    if (!db_) return;
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, value);
    step(upsert_, "writing " + std::string(key));
}

void PrefsDatabase::writeFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::line("preference store: refused to store NaN under \"" + std::string(key) + "\"");
        return;
    }
    if (!db_) return;
    bindKey(upsert_, key);
    sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
    step(upsert_, "writing " + std::string(key));
}

void PrefsDatabase::deleteAll() {
    if (db_) step(clear_, "deleting all keys");
}

void PrefsDatabase::flush() {
    if (!db_ || !persistent_) return;
    // TRUNCATE copies the log into the database file and syncs both (synchronous NORMAL syncs at
    // checkpoints), then empties the log: the file alone then holds every committed write.
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) report("flushing to disk");
}

std::vector<PrefsDatabase::Entry> PrefsDatabase::entries() {
    std::vector<Entry> all;
    if (!db_) return all;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list_, 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(list_, 0)));
        if (std::optional<Value> value = columnValue(list_, 1)) all.push_back({std::move(key), *value});
    }
    if (rc != SQLITE_DONE) report("listing keys");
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
