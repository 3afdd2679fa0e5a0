#pragma once
// The persistent key-value store: 32-bit integers and floats under case-sensitive keys.
// Backed by SQLite in the data folder; every write is committed at once (or with its Batch),
// save() syncs fully. A key holds one type at a time: reading it as the other type gives the
// absent value. Floats are always finite.

#include <cstdint>
#include <string>

namespace PrefsStore {

// Whether KEY holds a value of either type.
bool hasKey(const std::string& key);
// The integer under KEY, else ABSENT.
int32_t getInt(const std::string& key, int32_t absent = 0);
void setInt(const std::string& key, int32_t value);
// The float under KEY, else ABSENT; a stored infinity (a hand edit) counts as absent.
float getFloat(const std::string& key, float absent = 0.0f);
// A NaN or an infinity is refused with a log line; the old value stays.
void setFloat(const std::string& key, float value);
// Deletes every key, the game's and the engine's alike.
void deleteAll();
// Flushes to disk with a full sync (inside a Batch: once the batch has committed).
void save();

// Keeps the writes made while it lives in one commit, so a record (a pose, a level completion
// with its unlock, the settings) is stored whole or not at all, even when the game is killed.
// Batches nest; the outermost one commits when it ends.
class Batch {
 public:
  Batch();
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
};

}  // namespace PrefsStore
