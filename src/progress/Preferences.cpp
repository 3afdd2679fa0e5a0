/*
 * Mirrors nine integers of the preference store in one shared object. Instance reloads the fields
 * before handing the object out, and each setter changes one field and then writes all nine. A
 * setter called on a reference kept from earlier would therefore also write back its old values
 * for the other eight.
 */
#include "progress/Preferences.h"

#include <map>
#include <string>

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "progress/PrefsKeys.h"

namespace {

constexpr int32_t kFirstLevel = 1;
constexpr int32_t kLastLevel = 12;

}  // namespace

Preferences& Preferences::Instance() {
  if (_instance)
    _instance->Load();
  else
    _instance = std::make_unique<Preferences>();
  return *_instance;
}

Preferences::Preferences() { Load(); }

// Callers pass 1 to 12, as the range is checked only on reading: a 13 would be stored and come
// back as 1 at the next Load.
void Preferences::Level(int32_t value) {
  _level = value;
  Save();
}

void Preferences::LevelUnlock(int32_t value) {
  _levelUnlock = value;
  Save();
}

void Preferences::Score(int32_t value) {
  _score = value;
  Save();
}

void Preferences::RateUs(int32_t value) {
  _rateUs = value;
  Save();
}

void Preferences::Control(int32_t value) {
  _control = value;
  Save();
}

void Preferences::SwordSelected(int32_t value) {
  _SwordSelected = value;
  Save();
}

void Preferences::Sword1Unlock(int32_t value) {
  _Sword1Unlock = value;
  Save();
}

void Preferences::Sword2Unlock(int32_t value) {
  _Sword2Unlock = value;
  Save();
}

void Preferences::RemoveADS(int32_t value) {
  _RemoveAds = value;
  Save();
}

// The game only writes levels 1..12; a damaged or hand-edited file must not send it to a level
// that does not exist, so any other value reads as level 1 (logged once per bad value).
int32_t Preferences::storedLevel(const char* key) {
  const int32_t stored = PrefsStore::getInt(key, 1);
  if (stored >= kFirstLevel && stored <= kLastLevel) return stored;
  // Load runs at every Instance access, so without this memory one bad value would fill the log.
  // It holds just the latest bad value for a key: 0, then 13, then 0 again gives three lines.
  static std::map<std::string, int32_t> reported;
  auto it = reported.find(key);
  if (it == reported.end() || it->second != stored) {
    reported[key] = stored;
    Log::line(std::string("stored \"") + key + "\" of " + std::to_string(stored) + " is not a level 1 to 12: using 1");
  }
  // The store itself is not corrected here; the bad number stays until the next Save writes the
  // field's 1 over it.
  return kFirstLevel;
}

void Preferences::Load() {
  _level = storedLevel(PrefsKeys::level);
  _levelUnlock = storedLevel(PrefsKeys::levelUnlock);
  _score = PrefsStore::getInt(PrefsKeys::score, 0);
  _rateUs = PrefsStore::getInt(PrefsKeys::rateUs, 1);
  _control = PrefsStore::getInt(PrefsKeys::control, 1);
  _SwordSelected = PrefsStore::getInt(PrefsKeys::swordSelected, 1);
  _Sword1Unlock = PrefsStore::getInt(PrefsKeys::sword1Unlock, 0);
  _Sword2Unlock = PrefsStore::getInt(PrefsKeys::sword2Unlock, 0);
  _RemoveAds = PrefsStore::getInt(PrefsKeys::RemoveAds, 0);
}

void Preferences::Save() {
  PrefsStore::Batch record;  // one commit for the nine keys
  PrefsStore::setInt(PrefsKeys::level, _level);
  PrefsStore::setInt(PrefsKeys::levelUnlock, _levelUnlock);
  PrefsStore::setInt(PrefsKeys::score, _score);
  PrefsStore::setInt(PrefsKeys::rateUs, _rateUs);
  PrefsStore::setInt(PrefsKeys::control, _control);
  PrefsStore::setInt(PrefsKeys::swordSelected, _SwordSelected);
  PrefsStore::setInt(PrefsKeys::sword1Unlock, _Sword1Unlock);
  PrefsStore::setInt(PrefsKeys::sword2Unlock, _Sword2Unlock);
  PrefsStore::setInt(PrefsKeys::RemoveAds, _RemoveAds);
  PrefsStore::save();
}

// The key bindings and the touch controls mode share this store and go too. Load then finds no
// keys and takes its fallback values, such as level 1 and score 0.
void Preferences::Reset() {
  PrefsStore::deleteAll();
  PrefsStore::save();
  Load();
}
