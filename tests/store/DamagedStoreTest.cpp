#include <sqlite3.h>

#include "StoreTestFolder.h"

namespace {

namespace fs = std::filesystem;

class DamagedStoreTest : public StoreTestFolder {
public:  // the test cases name the ways of damaging a store
    // Files beside the store whose name says they were moved aside.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(folder))
            if (item.path().filename().string().starts_with("prefs.sqlite.damaged-") &&
                !item.path().filename().string().ends_with("-wal"))
                found.push_back(item.path());
        return found;
    }

    // A store with enough keys to span several pages, closed cleanly.
    void writeGoodStore() {
        PrefsStore::open(folder);
        for (int n = 0; n < 400; ++n) PrefsStore::setInt("key" + std::to_string(n), n);
        PrefsStore::close();
    }

    // The store's table replaced by another program's table of the same name.
    void writeForeignTable() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    // Overwrites the second page (the table's root or its first leaf) with noise.
    void scramblePages() {
        std::string bytes = readFile(file());
        ASSERT_GT(bytes.size(), 3 * 4096u);
        for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
        writeFile(file(), bytes);
    }
};

// Every kind of damage ends the same way: the file is kept aside, one line says where, and the
// game goes on with a fresh store that persists.
TEST_F(DamagedStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const struct {
        const char* name;
        void (DamagedStoreTest::*damage)();
    } cases[] = {
        {"not a database", nullptr},
        {"scrambled pages", &DamagedStoreTest::scramblePages},
        {"foreign table", &DamagedStoreTest::writeForeignTable},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (damage == nullptr) {
            writeFile(file(), "level=3\nlevelUnlock=5\n this is a text file, not a database\n");
        } else {
            if (damage == &DamagedStoreTest::scramblePages) writeGoodStore();
            (this->*damage)();
        }
        const std::string damagedBytes = readFile(file());
        Log::drain();

        PrefsStore::open(folder);

        EXPECT_TRUE(PrefsStore::persistent());
        const std::vector<std::string> lines = Log::drain();
        ASSERT_EQ(lines.size(), 1u);
        const std::vector<fs::path> aside = movedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
        EXPECT_TRUE(readFile(aside[0]) == damagedBytes) << "the file moved aside was changed";
        EXPECT_TRUE(PrefsStore::entries().empty());

        PrefsStore::setInt("level", 2);
        restart();
        EXPECT_EQ(PrefsStore::getInt("level"), 2);
        EXPECT_TRUE(Log::drain().empty());
        PrefsStore::close();
    }
}

// A log left beside a damaged file belongs to it; the fresh store must not replay it.
TEST_F(DamagedStoreTest, TheDamagedFilesLogGoesAsideWithIt) {
    PrefsStore::open(folder);
    for (int n = 0; n < 400; ++n) PrefsStore::setInt("key" + std::to_string(n), n);
    PrefsStore::save();
    PrefsStore::setInt("level", 5);  // only in the log, which leaves the first page alone
    const fs::path logFile = file().string() + "-wal";
    const std::string log = readFile(logFile);
    ASSERT_FALSE(log.empty());
    PrefsStore::close();  // a clean close empties the log: put it back as a crash leaves it
    writeFile(logFile, log);
    const std::string damaged(fs::file_size(file()), 'x');
    writeFile(file(), damaged);
    Log::drain();

    PrefsStore::open(folder);

    EXPECT_EQ(Log::drain().size(), 1u);
    EXPECT_FALSE(PrefsStore::hasKey("level"));
    const std::vector<fs::path> aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0].string() + "-wal") == log) << readFile(aside[0].string() + "-wal").size() << " vs " << log.size();
    restart();
    EXPECT_TRUE(Log::drain().empty());
}

TEST_F(DamagedStoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
    for (const char* bytes : {"first damaged file......", "second damaged file....."}) {
        writeFile(file(), std::string(bytes) + std::string(600, '!'));
        PrefsStore::open(folder);
        PrefsStore::close();
    }
    EXPECT_EQ(movedAside().size(), 2u);
    EXPECT_EQ(Log::drain().size(), 2u);
}

// A folder or file the game cannot use is left as it is; the session runs on a memory store.
TEST_F(DamagedStoreTest, AnUnusablePlaceLeavesTheStoreInMemory) {
    const struct {
        const char* name;
        fs::path dataFolder;
        void (*prepare)(const fs::path& folder);
    } cases[] = {
        {"folder is a file", "blocked/backhoe",
         [](const fs::path& f) { writeFile(f / "blocked", "a file where the folder should be"); }},
        {"store is a folder", "data",
         [](const fs::path& f) { fs::create_directories(f / "data" / PrefsStore::fileName); }},
    };
    for (const auto& [name, dataFolder, prepare] : cases) {
        SCOPED_TRACE(name);
        prepare(folder);
        Log::drain();

        PrefsStore::open(folder / dataFolder);

        EXPECT_FALSE(PrefsStore::persistent());
        const std::vector<std::string> lines = Log::drain();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("kept in memory"), std::string::npos) << lines[0];
        EXPECT_TRUE(movedAside().empty());
        PrefsStore::setInt("level", 3);
        PrefsStore::save();
        EXPECT_EQ(PrefsStore::getInt("level"), 3);
        PrefsStore::close();
    }
}

}  // namespace
