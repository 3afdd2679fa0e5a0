#pragma once
// The engine's side of the preference store: which database the game's PrefsStore calls reach.
// Until open() is called they reach a fresh memory store, so code and tests that never open
// one still work.

#include <filesystem>
#include <vector>

#include "engine/store/PrefsDatabase.h"
#include "platform/PrefsStore.h"

namespace PrefsStore {

// The store's file name inside the data folder.
inline constexpr const char* fileName = "prefs.sqlite";

// Uses DATAFOLDER/prefs.sqlite from now on, closing the store in use; never fails (see
// PrefsDatabase for what happens to a damaged or unusable file).
void open(const std::filesystem::path& dataFolder);
// Uses a fresh store that lives in memory only.
void openInMemory();
// Closes the store in use with a final checkpoint; later calls reach a fresh memory store.
void close();

// Whether the store in use keeps its values in a file.
bool persistent();
// Every int and float entry, sorted by key, for the driver's "prefs" answer.
std::vector<PrefsDatabase::Entry> entries();

}  // namespace PrefsStore
