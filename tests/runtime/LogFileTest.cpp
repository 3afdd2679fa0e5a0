// The log file: one per run, the last runs kept under numbered names, the oldest removed, and
// the capture for the driver unchanged.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so a missing log fails the comparison.
std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("backhoe-log-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an earlier run with the same seed may have left.
    fs::remove_all(folder);
    Log::setEcho(false);
  }
  void TearDown() override {
    // The log file is closed before its folder is removed.
    Log::closeFile();
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(LogFile, EachRunWritesItsOwnFileAndTheLastRunsAreKept) {
  for (int run = 1; run <= 5; ++run) {
    // Opened again without closing: each opening shifts the older files by one number. After five
    // runs, run 5 is in backhoe.log, runs 4 to 2 are in .1 to .3, and run 1 is gone.
    ASSERT_EQ(Log::openFile((folder / "state" / "backhoe").string()), "");
    Log::line("run " + std::to_string(run));
  }
  Log::closeFile();
  const fs::path dir = folder / "state" / "backhoe";
  EXPECT_EQ(readAll(dir / "backhoe.log"), "run 5\n");
  EXPECT_EQ(readAll(dir / "backhoe.1.log"), "run 4\n");
  EXPECT_EQ(readAll(dir / "backhoe.3.log"), "run 2\n");
  EXPECT_FALSE(fs::exists(dir / "backhoe.4.log")) << "the oldest run is removed";
}

TEST_F(LogFile, LinesStillReachTheCaptureAndTheFileStopsAtItsCap) {
  ASSERT_EQ(Log::openFile(folder.string()), "");
  // Empties the capture, so that the 64 counted below are this test's lines.
  Log::drain();
  const std::string big(64 * 1024, 'x');
  for (int i = 0; i < 64; ++i) Log::line(big);  // 4 MiB, twice the cap
  // The cap holds for the file alone; the capture still gets every line.
  EXPECT_EQ(Log::drain().size(), 64u);
  Log::closeFile();
  EXPECT_LE(fs::file_size(folder / "backhoe.log"), 2u * 1024 * 1024);
  EXPECT_NE(readAll(folder / "backhoe.log").find("log: the file is full"), std::string::npos);
}

TEST_F(LogFile, AFolderThatCannotBeMadeIsReported) {
  fs::create_directories(folder);
  std::ofstream(folder / "file") << "x";
  // A plain file stands where a folder is needed, so sub can't be made below it.
  EXPECT_NE(Log::openFile((folder / "file" / "sub").string()), "");
  Log::line("no file, no crash");
  EXPECT_NE(Log::openFile(""), "");
}

}  // namespace
