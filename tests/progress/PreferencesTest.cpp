/*
 * Checks the Preferences record against the key-value store beneath it, reaching the same data
 * from both sides: through Preferences::Instance() and through PrefsStore directly. A value
 * written on one side is read back on the other, in the open store, in a copy of the database
 * file, or after a restart. The store is one shared object, so it has to be opened on the test's
 * own folder before the record is touched, and a test that points it elsewhere must point it back.
 */
#include "progress/Preferences.h"

#include <map>
#include <string>

#include "progress/PrefsKeys.h"
#include "store/StoreTestFolder.h"

namespace {

namespace fs = std::filesystem;
using Stored = std::map<std::string, PrefsDatabase::Value>;

// Gives each test a store opened on its own `folder`. The folder, file() and restart() come from
// the base class.
class PreferencesTest : public StoreTestFolder {
 protected:
  void SetUp() override {
    StoreTestFolder::SetUp();
    PrefsStore::open(folder);
  }

  // Gathers the entries into a map, so that a comparison with an expected set does not depend on
  // the order in which the store lists them. A missing or extra key fails it as surely as a wrong
  // value.
  static Stored stored() {
    Stored all;
    for (const auto& [key, value] : PrefsStore::entries()) all[key] = value;
    return all;
  }

  // What the store holds when only the file on disk is read, log left out.
  Stored storedOnDisk() {
    // Copying the database file alone means that a write still waiting in a log beside it is
    // missing from the result. Opening the original folder again would not show that.
    const fs::path copy = folder / "copy";
    fs::create_directory(copy);
    fs::copy_file(file(), copy / PrefsStore::fileName);
    PrefsStore::open(copy);
    Stored all = stored();
    // The store is switched back before the copy is deleted, so the deleted folder is no longer
    // the one in use and later writes of the test land in `folder` again.
    PrefsStore::open(folder);
    fs::remove_all(copy);
    return all;
  }
};

TEST_F(PreferencesTest, AFreshInstallationStartsAtLevelOneAndWritesNothing) {
  Preferences& record = Preferences::Instance();
  EXPECT_EQ(record.Level(), 1);
  EXPECT_EQ(record.LevelUnlock(), 1);
  EXPECT_EQ(record.RemoveADS(), 0);
  EXPECT_EQ(record.Score(), 0);
  EXPECT_EQ(record.RateUs(), 1);
  EXPECT_EQ(record.Control(), 1);
  EXPECT_EQ(record.SwordSelected(), 1);
  EXPECT_EQ(record.Sword1Unlock(), 0);
  EXPECT_EQ(record.Sword2Unlock(), 0);
  // This comes after the nine getters on purpose: a getter that stored its default while reading
  // would leave an entry here.
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(PrefsStore::getInt(PrefsKeys::levelCompleted(11)), 0);
  EXPECT_EQ(PrefsStore::getInt(PrefsKeys::levelCompleted(12)), 0);
}

// Any one property write saves all nine keys and flushes them into the database file.
TEST_F(PreferencesTest, EachPropertyWriteSavesTheWholeRecord) {
  // Each getter and setter share one name; the member pointer's type, taking an int32_t and
  // returning nothing, picks the setter.
  const struct {
    const char* key;
    void (Preferences::*write)(int32_t);
  } properties[] = {
      {"level", &Preferences::Level},
      {"levelUnlock", &Preferences::LevelUnlock},
      {"score", &Preferences::Score},
      {"rateUs", &Preferences::RateUs},
      {"control", &Preferences::Control},
      {"swordSelected", &Preferences::SwordSelected},
      {"sword1Unlock", &Preferences::Sword1Unlock},
      {"sword2Unlock", &Preferences::Sword2Unlock},
      {"RemoveAds", &Preferences::RemoveADS},
  };
  const Stored defaults = {{"level", 1},        {"levelUnlock", 1},  {"score", 0},
                           {"rateUs", 1},       {"control", 1},      {"swordSelected", 1},
                           {"sword1Unlock", 0}, {"sword2Unlock", 0}, {"RemoveAds", 0}};
  for (const auto& [key, write] : properties) {
    SCOPED_TRACE(key);
    // Emptying the store each round keeps the 7 of the previous property out of this one. For
    // "score" the store must then hold score 7, level 1, levelUnlock 1 and the other defaults.
    PrefsStore::deleteAll();
    (Preferences::Instance().*write)(7);
    Stored expected = defaults;
    expected[key] = 7;
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(storedOnDisk(), expected);
  }
}

// Level and unlocked level get different numbers, so a mix-up of their keys would show after the
// restart.
TEST_F(PreferencesTest, ProgressSurvivesARestart) {
  Preferences::Instance().Level(5);
  Preferences::Instance().LevelUnlock(6);
  Preferences::Instance().RemoveADS(1);
  restart();
  EXPECT_EQ(Preferences::Instance().Level(), 5);
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 6);
  EXPECT_EQ(Preferences::Instance().RemoveADS(), 1);
}

// The record may not keep its own copy of a value: after reading 1, a write of 8 that bypasses it
// must be seen by the next read.
TEST_F(PreferencesTest, EveryAccessSeesWhatWasWrittenThroughTheStore) {
  EXPECT_EQ(Preferences::Instance().Level(), 1);
  PrefsStore::setInt(PrefsKeys::level, 8);
  EXPECT_EQ(Preferences::Instance().Level(), 8);
  PrefsStore::setInt(PrefsKeys::RemoveAds, 1);
  EXPECT_EQ(Preferences::Instance().RemoveADS(), 1);
}

// PrefsKeys::Control and PrefsKeys::control are two separate keys. A 0 under the first leaves the
// record's default of 1 alone, and a 4 written by the record leaves that 0 alone.
TEST_F(PreferencesTest, TheCarriedControlIsNotTheSteeringChoice) {
  PrefsStore::setInt(PrefsKeys::Control, 0);  // the settings pick the steering wheel
  EXPECT_EQ(Preferences::Instance().Control(), 1);
  Preferences::Instance().Control(4);
  EXPECT_EQ(PrefsStore::getInt(PrefsKeys::Control), 0);
  EXPECT_EQ(PrefsStore::getInt(PrefsKeys::control), 4);
}

// The keys set here include ones the record does not write itself, such as "TouchLayout", a
// level's completion flag and a float, and all must go. The checks after the restart also show
// that reading Level() did not put its key back.
TEST_F(PreferencesTest, ResetDeletesEveryKeyOfTheStoreForGood) {
  Preferences::Instance().Level(4);
  Preferences::Instance().LevelUnlock(4);
  for (const char* key :
       {PrefsKeys::id, PrefsKeys::key, PrefsKeys::idC, PrefsKeys::C, PrefsKeys::Set, PrefsKeys::Sound,
        PrefsKeys::Quality, PrefsKeys::Control, PrefsKeys::Level, PrefsKeys::PolicyAgreed, "TouchLayout"})
    PrefsStore::setInt(key, 1);
  PrefsStore::setInt(PrefsKeys::levelCompleted(3), 1);
  PrefsStore::setFloat(PrefsKeys::py, -7.42f);

  Preferences::Instance().Reset();

  EXPECT_TRUE(stored().empty());
  EXPECT_TRUE(storedOnDisk().empty());
  EXPECT_EQ(Preferences::Instance().Level(), 1);
  EXPECT_EQ(Preferences::Instance().LevelUnlock(), 1);
  restart();
  EXPECT_FALSE(PrefsStore::hasKey(PrefsKeys::id));
  EXPECT_FALSE(PrefsStore::hasKey(PrefsKeys::level));
}

// Levels outside 1..12 come only from a damaged or edited file; they read as level 1.
TEST_F(PreferencesTest, StoredLevelsOutsideTheGameReadAsLevelOne) {
  // 12 is the last value kept and 13 the first to fall back to 1; the largest int32_t must fall
  // back too. The values are put in through the store, as a damaged file would hold them.
  const struct {
    int32_t stored;
    int32_t read;
  } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {12, 12}, {13, 1}, {2147483647, 1}};
  for (const auto& [storedLevel, readLevel] : cases) {
    SCOPED_TRACE(storedLevel);
    PrefsStore::setInt(PrefsKeys::level, storedLevel);
    PrefsStore::setInt(PrefsKeys::levelUnlock, storedLevel);
    EXPECT_EQ(Preferences::Instance().Level(), readLevel);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), readLevel);
  }
}

TEST(PrefsKeysTest, LevelCompletionKeysAreLevelAndTheNumber) {
  EXPECT_EQ(PrefsKeys::levelCompleted(1), "Level1");
  EXPECT_EQ(PrefsKeys::levelCompleted(10), "Level10");
  EXPECT_EQ(PrefsKeys::levelCompleted(12), "Level12");
}

}  // namespace
