#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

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
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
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
  EXPECT_TRUE(readFile(aside[0].string() + "-wal") == log)
      << readFile(aside[0].string() + "-wal").size() << " vs " << log.size();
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

// One damaged page costs only the keys on it: the rest are carried into the fresh store.
TEST_F(DamagedStoreTest, TheKeysOnIntactPagesAreKeptInTheFreshStore) {
  PrefsStore::open(folder);
  std::map<std::string, int32_t> written;
  for (int n = 0; n < 1500; ++n) written["touch.control.layout." + std::to_string(n)] = n * 7;
  {
    PrefsStore::Batch all;
    for (const auto& [key, value] : written) PrefsStore::setInt(key, value);
  }
  PrefsStore::close();
  // A leaf in the middle of the table: neither the schema page nor the table's root.
  std::string bytes = readFile(file());
  const size_t pages = bytes.size() / 4096;
  ASSERT_GT(pages, 8u);
  const size_t page = pages / 2;
  for (size_t i = page * 4096; i < (page + 1) * 4096; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
  writeFile(file(), bytes);
  Log::drain();

  PrefsStore::open(folder);

  const std::vector<std::string> lines = Log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(movedAside().size(), 1u);
  const std::vector<PrefsDatabase::Entry> kept = PrefsStore::entries();
  EXPECT_GT(kept.size(), written.size() * 3 / 4);
  EXPECT_LT(kept.size(), written.size());
  EXPECT_NE(lines[0].find("with the " + std::to_string(kept.size()) + " keys that could still be read"),
            std::string::npos)
      << lines[0];
  for (const PrefsDatabase::Entry& entry : kept) {
    ASSERT_TRUE(written.contains(entry.key)) << entry.key;
    EXPECT_EQ(std::get<int32_t>(entry.value), written[entry.key]) << entry.key;
  }
  restart();
  EXPECT_EQ(PrefsStore::entries().size(), kept.size());
  EXPECT_TRUE(Log::drain().empty());
}

// Runs CHECK in a child process that cannot write what root could: as root the child becomes
// "nobody" (write permissions mean nothing to root). An empty answer is a pass.
std::string inChildWithoutRoot(const std::function<std::string()>& check) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == -1) return "no fork";
  if (child == 0) {
    close(ends[0]);
    std::string answer;
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) answer = "cannot become nobody";
    if (answer.empty()) answer = check();
    if (write(ends[1], answer.data(), answer.size()) < 0) _exit(2);
    _exit(0);
  }
  close(ends[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer += " (child status " + std::to_string(status) + ")";
  return answer;
}

// A locked install or a read-only save: the progress shows, one line says changes are not kept,
// the session's changes work in memory without a line per write, and the file stays as it was.
TEST_F(DamagedStoreTest, AReadOnlySaveShowsItsProgressAndSaysOnceThatChangesAreNotKept) {
  const struct {
    const char* name;
    fs::perms folderMode, fileMode;
  } cases[] = {
      {"read-only file", fs::perms::all, fs::perms(0444)},
      {"read-only folder", fs::perms(0555), fs::perms::all},
      {"both read-only", fs::perms(0555), fs::perms(0444)},
  };
  fs::permissions(folder, fs::perms(0755));
  const fs::path data = folder / "data";
  for (const auto& [name, folderMode, fileMode] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(data);
    PrefsStore::open(data);
    PrefsStore::setInt("level", 7);
    PrefsStore::setFloat("px", -60.5f);
    PrefsStore::close();
    const std::string before = readFile(data / PrefsStore::fileName);
    fs::permissions(data / PrefsStore::fileName, fileMode);
    fs::permissions(data, folderMode);
    Log::drain();

    const std::string problem = inChildWithoutRoot([&data]() -> std::string {
      PrefsStore::open(data);
      std::vector<std::string> lines = Log::drain();
      if (lines.size() != 1 || lines[0].find("changes will not be kept") == std::string::npos)
        return "opening logged " + std::to_string(lines.size()) + " lines: " + (lines.empty() ? "" : lines[0]);
      if (PrefsStore::getInt("level") != 7 || PrefsStore::getFloat("px") != -60.5f) return "the progress does not show";
      if (PrefsStore::persistent()) return "a read-only store says it persists";
      for (int n = 0; n < 20; ++n) {
        PrefsStore::Batch record;
        PrefsStore::setInt("level", 8);
        PrefsStore::setFloat("px", static_cast<float>(n));
        PrefsStore::save();
      }
      if (PrefsStore::getInt("level") != 8) return "a change in the session does not read back";
      PrefsStore::close();
      lines = Log::drain();
      return lines.empty() ? "" : "writes logged: " + lines[0];
    });
    EXPECT_EQ(problem, "");

    fs::permissions(data, fs::perms::all);
    fs::permissions(data / PrefsStore::fileName, fs::perms(0644));
    EXPECT_TRUE(readFile(data / PrefsStore::fileName) == before) << "the read-only file was changed";
    PrefsStore::open(data);
    EXPECT_EQ(PrefsStore::getInt("level"), 7);
    PrefsStore::close();
  }
}

// A damaged save that cannot be moved aside is read as far as it goes and left as it is.
TEST_F(DamagedStoreTest, ADamagedSaveInAReadOnlyFolderShowsWhatCanBeRead) {
  fs::permissions(folder, fs::perms(0755));
  const fs::path data = folder / "data";
  PrefsStore::open(data);
  {
    PrefsStore::Batch all;
    for (int n = 0; n < 1500; ++n) PrefsStore::setInt("touch.control.layout." + std::to_string(n), n);
  }
  PrefsStore::close();
  std::string bytes = readFile(data / PrefsStore::fileName);
  const size_t page = bytes.size() / 4096 / 2;
  for (size_t i = page * 4096; i < (page + 1) * 4096; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
  writeFile(data / PrefsStore::fileName, bytes);
  fs::permissions(data, fs::perms(0555));
  Log::drain();

  const std::string problem = inChildWithoutRoot([&data]() -> std::string {
    PrefsStore::open(data);
    const std::vector<std::string> lines = Log::drain();
    if (lines.size() != 1 || lines[0].find("changes will not be kept") == std::string::npos)
      return "opening logged " + std::to_string(lines.size()) + " lines: " + (lines.empty() ? "" : lines[0]);
    const size_t kept = PrefsStore::entries().size();
    if (kept < 1000 || kept >= 1500) return "kept " + std::to_string(kept) + " of 1500 keys";
    return PrefsStore::getInt("touch.control.layout.1", -1) == 1 ? "" : "a key of the first page is lost";
  });
  EXPECT_EQ(problem, "");
  fs::permissions(data, fs::perms::all);
  EXPECT_TRUE(readFile(data / PrefsStore::fileName) == bytes) << "the damaged file was changed";
  for (const auto& item : fs::directory_iterator(data))
    EXPECT_EQ(item.path().filename().string().find("damaged"), std::string::npos) << item.path();
}

}  // namespace
