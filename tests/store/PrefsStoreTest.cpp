/*
 * Checks what PrefsStore keeps and what it gives back. The usual path is to open the store in the
 * fixture's fresh folder, write, then close and reopen it and compare what is read. Other tests
 * copy the database file alone, edit it through SQLite, or kill a child process, to see what had
 * reached the disk by then. Draining an empty log at the end of a test shows that the store
 * reported nothing along the way.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "StoreTestFolder.h"

namespace {

using PrefsStoreTest = StoreTestFolder;
using Entries = std::vector<PrefsDatabase::Entry>;

TEST_F(PrefsStoreTest, ValuesSurviveARestart) {
  PrefsStore::open(folder);
  // Stops here if the store fell back to memory, since the restart below would then lose the
  // values for another reason.
  ASSERT_TRUE(PrefsStore::persistent());
  const struct {
    const char* key;
    int32_t value;
  } ints[] = {{"level", 12},
              {"zero", 0},
              {"min", std::numeric_limits<int32_t>::min()},
              {"max", std::numeric_limits<int32_t>::max()},
              {"negative", -1}};
  const struct {
    const char* key;
    float value;
  } floats[] = {{"py", -7.42f},   {"px", 1234.5678f}, {"tiny", 1e-30f},
                {"big", 3.4e38f}, {"whole", 2.0f},    {"lowest", std::numeric_limits<float>::lowest()}};
  for (const auto& [key, value] : ints) PrefsStore::setInt(key, value);
  for (const auto& [key, value] : floats) PrefsStore::setFloat(key, value);

  restart();

  for (const auto& [key, value] : ints) EXPECT_EQ(PrefsStore::getInt(key), value) << key;
  // The comparison is exact, without tolerance, so a float such as 1234.5678f that lost even one
  // bit on its way through the file fails.
  for (const auto& [key, value] : floats) EXPECT_EQ(PrefsStore::getFloat(key), value) << key;
  EXPECT_TRUE(Log::drain().empty());
}

TEST_F(PrefsStoreTest, AbsentKeysReadTheirDefaultAndReadingWritesNothing) {
  PrefsStore::open(folder);
  EXPECT_FALSE(PrefsStore::hasKey("id"));
  EXPECT_EQ(PrefsStore::getInt("Level11"), 0);
  EXPECT_EQ(PrefsStore::getInt("level", 1), 1);
  EXPECT_EQ(PrefsStore::getFloat("px"), 0.0f);
  EXPECT_EQ(PrefsStore::getFloat("px", -7.42f), -7.42f);
  // The reads above passed defaults such as 1 and -7.42; none of them may have created a key.
  EXPECT_TRUE(PrefsStore::entries().empty());
}

TEST_F(PrefsStoreTest, KeysDifferByCase) {
  PrefsStore::open(folder);
  PrefsStore::setInt("level", 4);
  PrefsStore::setInt("Control", 0);
  EXPECT_FALSE(PrefsStore::hasKey("Level"));
  EXPECT_FALSE(PrefsStore::hasKey("control"));
  PrefsStore::setInt("Level", 1);
  EXPECT_EQ(PrefsStore::getInt("level"), 4);
  EXPECT_EQ(PrefsStore::getInt("control", 1), 1);
}

// A key holds one value of one type. After setFloat, getInt returns the caller's default 9 rather
// than a converted 2; setInt then replaces the float, so getFloat falls back to 0.5 in turn.
TEST_F(PrefsStoreTest, AValueOfTheOtherTypeReadsAsAbsentUntilRewritten) {
  PrefsStore::open(folder);
  PrefsStore::setFloat("C", 2.0f);
  EXPECT_TRUE(PrefsStore::hasKey("C"));
  EXPECT_EQ(PrefsStore::getInt("C", 9), 9);
  PrefsStore::setInt("C", 3);
  EXPECT_EQ(PrefsStore::getInt("C"), 3);
  EXPECT_EQ(PrefsStore::getFloat("C", 0.5f), 0.5f);
}

TEST_F(PrefsStoreTest, KeysAreStoredAsGivenWhateverTheyContain) {
  PrefsStore::open(folder);
  // The explicit length 3 is needed for the key with a NUL: built from the bare literal, the
  // string would end after "a".
  const std::string keys[] = {"x'); DROP TABLE prefs; --", "",     "Höhe 高さ",
                              std::string("a\0b", 3),      "%s%n", std::string(2000, 'k')};
  // Each key gets its own number, 1 to 6, so two keys that were merged or cut short would show up
  // as a wrong value and not just as a wrong count.
  int32_t value = 1;
  for (const std::string& key : keys) PrefsStore::setInt(key, value++);
  restart();
  value = 1;
  for (const std::string& key : keys) EXPECT_EQ(PrefsStore::getInt(key), value++) << key.size();
  EXPECT_FALSE(PrefsStore::hasKey("a"));  // the NUL is part of the key, not its end
  EXPECT_EQ(PrefsStore::entries().size(), std::size(keys));
}

TEST_F(PrefsStoreTest, DeleteAllRemovesEveryKeyForGood) {
  PrefsStore::open(folder);
  PrefsStore::setInt("PolicyAgreed", 1);
  PrefsStore::setFloat("rx", 90.0f);
  PrefsStore::deleteAll();
  PrefsStore::save();
  restart();
  EXPECT_TRUE(PrefsStore::entries().empty());
  EXPECT_FALSE(PrefsStore::hasKey("PolicyAgreed"));
}

TEST_F(PrefsStoreTest, EntriesAreSortedAndKeepTheirType) {
  PrefsStore::open(folder);
  PrefsStore::setFloat("px", 2.0f);
  PrefsStore::setInt("level", 1);
  PrefsStore::setInt("Level", 0);
  restart();
  // The order is by bytes, not by insertion or alphabet regardless of case: "Level" comes before
  // "level" because capital letters have lower codes.
  const Entries expected = {{"Level", int32_t{0}}, {"level", int32_t{1}}, {"px", 2.0f}};
  EXPECT_EQ(PrefsStore::entries(), expected);
}

// A value that is not a finite number would place the machine nowhere for good.
TEST_F(PrefsStoreTest, NaNAndInfinitiesAreRefusedAndTheOldValueStays) {
  PrefsStore::open(folder);
  const struct {
    float value;
    const char* shown;
  } cases[] = {{std::nanf(""), "NaN"},
               {std::numeric_limits<float>::infinity(), "inf"},
               {-std::numeric_limits<float>::infinity(), "-inf"}};
  for (const auto& [value, shown] : cases) {
    SCOPED_TRACE(shown);
    // Writes a good value again in each round, so that the refused write after it has something to
    // leave untouched.
    PrefsStore::setFloat("ry", 45.0f);
    PrefsStore::setFloat("ry", value);
    EXPECT_EQ(PrefsStore::getFloat("ry"), 45.0f);
    // Draining also empties the log, so each round sees only its own line. Exactly one line means
    // the write of 45 logged nothing and the refused one logged once.
    const std::vector<std::string> lines = Log::drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("store ") + shown + " under"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"ry\""), std::string::npos);
  }
  restart();
  EXPECT_EQ(PrefsStore::getFloat("ry"), 45.0f);
}

// A hand edit can still put an infinity into the file: it reads as absent, the key stays.
TEST_F(PrefsStoreTest, AStoredInfinityReadsAsAbsent) {
  PrefsStore::open(folder);
  // The store is closed before the file is edited through a second connection, and that connection
  // is closed before the store opens again.
  PrefsStore::close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // 1e999 is beyond the range of a double, so SQLite turns the literal into an infinity.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('px', 1e999), ('pz', -1e999)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  PrefsStore::open(folder);
  EXPECT_EQ(PrefsStore::getFloat("px", -85.8f), -85.8f);
  EXPECT_EQ(PrefsStore::getFloat("pz"), 0.0f);
  EXPECT_TRUE(PrefsStore::hasKey("px"));
  EXPECT_TRUE(Log::drain().empty());
}

// What the game committed is in the file even when the process dies without closing the store.
TEST_F(PrefsStoreTest, AKilledProcessLosesNothingCommitted) {
  // The parent has not opened the store yet: an SQLite connection must not be carried across a
  // fork, so the child and later the parent each open their own.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PrefsStore::open(folder);
    PrefsStore::setInt("level", 7);
    PrefsStore::setFloat("pz", -12.25f);
    // SIGKILL cannot be caught, so no destructor, exit handler or close() runs in the child. The
    // _exit below is reached only if raise fails, and the parent's WIFSIGNALED check then reports
    // it.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  PrefsStore::open(folder);
  EXPECT_EQ(PrefsStore::getInt("level"), 7);
  EXPECT_EQ(PrefsStore::getFloat("pz"), -12.25f);
}

// After save() the database file alone holds every write: nothing waits in the write-ahead log.
TEST_F(PrefsStoreTest, SaveMovesEveryWriteIntoTheDatabaseFile) {
  PrefsStore::open(folder);
  PrefsStore::setInt("levelUnlock", 9);
  PrefsStore::setFloat("px", 3.5f);
  PrefsStore::save();
  const std::filesystem::path copy = folder / "copy";
  std::filesystem::create_directory(copy);
  // The copy is taken while the store is still open, so it is save(), not a close, that must have
  // moved the writes.
  std::filesystem::copy_file(file(), copy / PrefsStore::fileName);  // without its -wal
  PrefsStore::open(copy);
  EXPECT_EQ(PrefsStore::getInt("levelUnlock"), 9);
  EXPECT_EQ(PrefsStore::getFloat("px"), 3.5f);
}

// A batch's writes read back at once, and its save() syncs them into the file once it commits.
TEST_F(PrefsStoreTest, ABatchReadsBackItsWritesAndSavesThemWhenItCommits) {
  PrefsStore::open(folder);
  {
    PrefsStore::Batch outer;
    PrefsStore::setInt("id", 1);
    {
      PrefsStore::Batch inner;
      PrefsStore::setFloat("px", -85.8f);
    }
    // The inner batch has ended but the outer one is still open, so these reads see writes that
    // are not committed yet.
    EXPECT_EQ(PrefsStore::getFloat("px"), -85.8f);
    EXPECT_EQ(PrefsStore::getInt("id"), 1);
    PrefsStore::save();
  }
  const std::filesystem::path copy = folder / "copy";
  std::filesystem::create_directory(copy);
  std::filesystem::copy_file(file(), copy / PrefsStore::fileName);  // without its -wal
  PrefsStore::open(copy);
  EXPECT_EQ(PrefsStore::getInt("id"), 1);
  EXPECT_EQ(PrefsStore::getFloat("px"), -85.8f);
  EXPECT_TRUE(Log::drain().empty());
}

// A process killed at its Nth commit ($BACKHOE_STORE_KILL_AT_COMMIT) keeps the commits before
// it, and a batch - nested batches and a save() inside included - is one commit: all or nothing.
TEST_F(PrefsStoreTest, ABatchIsOneCommitWhereverTheProcessIsKilled) {
  // The child commits three times: "before", then the outer batch with id, px and ry, then
  // "after". Killed at commit 2 it leaves only "before"; killed at commit 3 it leaves the whole
  // batch as well. A kill number of 4 is not reached.
  const struct {
    int killAt;
    std::vector<std::string> kept;
  } cases[] = {
      {1, {}},
      {2, {"before"}},
      {3, {"before", "id", "px", "ry"}},
      {4, {"before", "id", "px", "ry", "after"}},  // three commits: the child ends normally
  };
  for (const auto& [killAt, kept] : cases) {
    SCOPED_TRACE("kill at commit " + std::to_string(killAt));
    std::filesystem::remove_all(folder);  // with the log a killed child leaves
    std::filesystem::create_directories(folder);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // Set in the child only, so the parent's own open further down runs without a kill point.
      setenv("BACKHOE_STORE_KILL_AT_COMMIT", std::to_string(killAt).c_str(), 1);
      PrefsStore::open(folder);
      PrefsStore::setInt("before", 1);
      {
        PrefsStore::Batch pose;
        PrefsStore::setInt("id", 1);
        {
          PrefsStore::Batch inner;
          PrefsStore::setFloat("px", 3.5f);
        }
        PrefsStore::setFloat("ry", 90.0f);
        // A save() within the batch must not split it: if it committed id, px and ry early,
        // "after" would become a later commit and the expected lists would no longer match.
        PrefsStore::save();
      }
      PrefsStore::setInt("after", 1);
      // Leaves without destructors or exit handlers, so the store is not closed even in the round
      // that ends normally, and the child does not go on to run the parent's remaining tests.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (killAt < 4)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    PrefsStore::open(folder);
    std::vector<std::string> keys;
    // Looks the keys up in the order they were written, which is the order of the lists in `kept`.
    for (const char* key : {"before", "id", "px", "ry", "after"})
      if (PrefsStore::hasKey(key)) keys.push_back(key);
    EXPECT_EQ(keys, kept);
    // Closed before the next round deletes the folder under it.
    PrefsStore::close();
  }
  EXPECT_TRUE(Log::drain().empty());
}

TEST_F(PrefsStoreTest, WithoutAnOpenStoreValuesLiveInMemory) {
  PrefsStore::close();
  EXPECT_FALSE(PrefsStore::persistent());
  PrefsStore::setInt("Sound", 1);
  PrefsStore::save();
  EXPECT_EQ(PrefsStore::getInt("Sound"), 1);
  // Closing drops the values held in memory, which is why the key is gone afterwards although
  // save() was called.
  PrefsStore::close();
  EXPECT_FALSE(PrefsStore::hasKey("Sound"));
  EXPECT_TRUE(Log::drain().empty());
}

}  // namespace
