#pragma once
// The persistent key-value store: 32-bit integers and floats under case-sensitive keys.
// Backed by SQLite in the data folder; every write is committed at once, save() syncs fully.
// A key holds one type at a time: reading it as the other type gives the absent value.

#include <cstdint>
#include <string>

namespace PrefsStore {

// Whether KEY holds a value of either type.
bool hasKey(const std::string& key);
// The integer under KEY, else ABSENT.
int32_t getInt(const std::string& key, int32_t absent = 0);
void setInt(const std::string& key, int32_t value);
// The float under KEY, else ABSENT.
float getFloat(const std::string& key, float absent = 0.0f);
// A NaN is refused with a log line; the old value stays.
void setFloat(const std::string& key, float value);
// Deletes every key, the game's and the engine's alike.
void deleteAll();
// Flushes to disk with a full sync.
void save();

}  // namespace PrefsStore
