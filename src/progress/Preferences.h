#pragma once
// The progress record: current level, highest unlocked level, the remove-ads flag and a few
// carried values. Reach it through Instance() at each use; every property write saves at once.

#include <cstdint>
#include <memory>

class Preferences {
 public:
  // The record, loaded afresh from the store at every access: do not keep it between uses.
  static Preferences& Instance();

  // Sets the initial values, then loads.
  Preferences();

  int32_t Level() const { return _level; }  // current level, 1..12
  void Level(int32_t value);
  int32_t LevelUnlock() const { return _levelUnlock; }  // highest unlocked level, 1..12
  void LevelUnlock(int32_t value);
  int32_t Score() const { return _score; }
  void Score(int32_t value);
  int32_t RateUs() const { return _rateUs; }
  void RateUs(int32_t value);
  int32_t Control() const { return _control; }  // not the steering choice ("Control")
  void Control(int32_t value);
  int32_t SwordSelected() const { return _SwordSelected; }
  void SwordSelected(int32_t value);
  int32_t Sword1Unlock() const { return _Sword1Unlock; }
  void Sword1Unlock(int32_t value);
  int32_t Sword2Unlock() const { return _Sword2Unlock; }
  void Sword2Unlock(int32_t value);
  int32_t RemoveADS() const { return _RemoveAds; }  // 0 or 1
  void RemoveADS(int32_t value);

  // Reads the nine keys, absent ones as their initial values.
  void Load();
  // Writes the nine fields in one commit, then flushes the store to disk.
  void Save();
  // Deletes every key of the store (not only these nine), flushes and loads the defaults.
  void Reset();

 private:
  static int32_t storedLevel(const char* key);
  static inline std::unique_ptr<Preferences> _instance;

  int32_t _level = 1;
  int32_t _levelUnlock = 1;
  int32_t _score = 0;
  int32_t _rateUs = 1;
  int32_t _SwordSelected = 1;
  int32_t _Sword1Unlock = 0;
  int32_t _Sword2Unlock = 0;
  int32_t _RemoveAds = 0;
  int32_t _control = 1;
};
