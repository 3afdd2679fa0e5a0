/*
 * Routes the game's preference calls to one PrefsDatabase shared by the whole process, which
 * database() creates in memory whenever none is open, so calls before open() or after close()
 * still get an answer.
 */
#include "engine/store/PrefsStoreBackend.h"

#include <memory>

namespace PrefsStore {

namespace {

std::unique_ptr<PrefsDatabase>& current() {
  static std::unique_ptr<PrefsDatabase> database;
  return database;
}

PrefsDatabase& database() {
  if (!current()) current() = std::make_unique<PrefsDatabase>();
  return *current();
}

}  // namespace

void open(const std::filesystem::path& dataFolder) {
  current().reset();  // the old connection checkpoints before the new one opens
  current() = std::make_unique<PrefsDatabase>(dataFolder / fileName);
}

void openInMemory() {
  current().reset();
  current() = std::make_unique<PrefsDatabase>();
}

void close() { current().reset(); }

bool persistent() { return database().persistent(); }

std::vector<PrefsDatabase::Entry> entries() { return database().entries(); }

bool hasKey(const std::string& key) { return database().hasKey(key); }

// A key that holds a float also yields absent, since readInt answers only for its own type.
int32_t getInt(const std::string& key, int32_t absent) { return database().readInt(key).value_or(absent); }

void setInt(const std::string& key, int32_t value) { database().writeInt(key, value); }

float getFloat(const std::string& key, float absent) { return database().readFloat(key).value_or(absent); }

void setFloat(const std::string& key, float value) { database().writeFloat(key, value); }

void deleteAll() { database().deleteAll(); }

void save() { database().flush(); }

// Both ends of a batch look up the store in use at that moment, so the store must not be switched
// while a Batch lives.
Batch::Batch() { database().beginBatch(); }

Batch::~Batch() { database().endBatch(); }

}  // namespace PrefsStore
