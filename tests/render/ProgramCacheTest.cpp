/*
 * Drives the on-disk cache of linked shader programs through real builds on a small OpenGL window.
 * Each test builds the UI program, disturbs the cache folder, the driver name or the shader text,
 * and builds again; the hit counter then tells a load from a compile, and the drained log tells
 * whether an entry was reported as damaged. The cache is one instance shared by the whole process,
 * so tests compare hits with a value read beforehand, and the fixture puts folder and driver name
 * back afterwards.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "GlTestContext.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

// Program binaries in a fresh cache folder of the test's own.
class ProgramCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    std::string why;
    if (!GlTestContext::open(window_, 64, 64, why)) GTEST_SKIP() << "no OpenGL context: " << why;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) GTEST_SKIP() << "the driver keeps no program binaries";
    // The process id keeps test runs going on side by side out of each other's folder; the removal
    // clears what an earlier process with the same id may have left.
    folder_ = fs::path(::testing::TempDir()) / ("program-cache-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    cache().setFolder(folder_.string());
    // Drops the lines logged during set-up, so that cacheLines() counts only what the test itself
    // causes.
    Log::drain();
  }
  void TearDown() override {
    // Also undoes a name left behind when a failed assertion ends a test before its own reset.
    cache().setDriverName("");
    cache().setFolder(ProgramCache::defaultFolder());
    fs::remove_all(folder_);
  }

  static ProgramCache& cache() { return ProgramCache::instance(); }
  // Worked out anew on each call from the cache's current settings, so a test that changes the
  // driver name must take the old path first.
  std::string entry() const { return cache().pathFor(Shaders::uiVertex, Shaders::uiFragment); }

  // Builds the UI program: true when it links (from the cache or from source).
  static bool build(const char* fragment = Shaders::uiFragment) {
    ShaderProgram p;
    std::string error;
    const bool ok = p.build(Shaders::uiVertex, fragment, error);
    // Holds for damaged entries too: a build that falls back to source must not report an error to
    // its caller.
    EXPECT_EQ(error, "");
    return ok && p.id() != 0;
  }

  // Draining empties the log, so each call counts only the lines since the last drain. The rfind
  // from position 0 matches only at the start of a line.
  static int cacheLines() {
    int n = 0;
    for (const std::string& line : Log::drain()) n += line.rfind("shader cache: ", 0) == 0;
    return n;
  }

  GlWindow window_;
  fs::path folder_;
};

TEST_F(ProgramCacheTest, ASecondBuildLoadsTheLinkedProgramFromTheCacheFolder) {
  const int hits = cache().hits();
  ASSERT_TRUE(build());
  EXPECT_TRUE(fs::exists(entry())) << entry();
  EXPECT_EQ(cache().hits(), hits);
  ASSERT_TRUE(build());
  EXPECT_EQ(cache().hits(), hits + 1);
  EXPECT_EQ(cacheLines(), 0);
  // Other shader text has an entry of its own.
  EXPECT_NE(cache().pathFor(Shaders::uiVertex, Shaders::particleFragment), entry());
}

TEST_F(ProgramCacheTest, ADamagedOrForeignEntryIsLoggedOnceAndRebuiltFromSource) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& path, const std::string& other);
  };
  const Case cases[] = {
      {"empty", [](const std::string& p, const std::string&) { std::ofstream(p, std::ios::trunc); }},
      {"cut short", [](const std::string& p, const std::string&) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"one byte flipped",
       [](const std::string& p, const std::string&) {
         // Opening for both reading and writing keeps the contents. Reading moves the position on
         // by one, hence the second seek back to the same byte; XOR with a non-zero value is sure
         // to change it, while the file's length stays the same.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekg(-10, std::ios::end);
         const char c = char(f.get());
         f.seekp(-10, std::ios::end);
         f.put(char(c ^ 0x5a));
       }},
      {"bytes of nothing of ours",
       [](const std::string& p, const std::string&) { std::ofstream(p) << "GIF89a not a program"; }},
      {"another program's entry",
       [](const std::string& p, const std::string& other) {
         // Overwriting has to be allowed, since the entry already exists at this point. The copy
         // is intact in itself and wrong only for this key.
         fs::copy_file(other, p, fs::copy_options::overwrite_existing);
       }},
      {"a length far too big",
       [](const std::string& p, const std::string&) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // Bytes 20 to 23 now claim 4294967280 bytes, far more than the file holds. The offset
         // follows the entry's layout and must move with it.
         f.seekp(20);  // the binary's length, after the magic, the key and the format
         const uint32_t huge = 0xfffffff0u;
         f.write(reinterpret_cast<const char*>(&huge), sizeof huge);
       }},
  };
  // An entry of another program, for the foreign case.
  ShaderProgram particles;
  std::string error;
  ASSERT_TRUE(particles.build(Shaders::particleVertex, Shaders::particleFragment, error)) << error;
  const std::string other = cache().pathFor(Shaders::particleVertex, Shaders::particleFragment);
  ASSERT_TRUE(fs::exists(other));
  for (const Case& c : cases) {
    // Makes sure a good entry is in place before it is damaged, whatever the case before left
    // there.
    ASSERT_TRUE(build()) << c.name;
    Log::drain();
    c.damage(entry(), other);
    // Read after the damage: an unchanged count shows that the next build came from source, and
    // one more shows that the build after it came from the rewritten entry.
    const int hits = cache().hits();
    EXPECT_TRUE(build()) << c.name;
    EXPECT_EQ(cache().hits(), hits) << c.name;
    EXPECT_EQ(cacheLines(), 1) << c.name;
    // The rebuilt program was written back: the next start uses it again.
    EXPECT_TRUE(build()) << c.name;
    EXPECT_EQ(cache().hits(), hits + 1) << c.name;
    EXPECT_EQ(cacheLines(), 0) << c.name;
  }
}

TEST_F(ProgramCacheTest, AnotherDriverOrOtherShaderTextCompilesAfreshBesideTheOldEntry) {
  // Only a GLSL comment is added, so the program still links but its text differs. The string must
  // outlive the cases, which point into it.
  const std::string edited = std::string(Shaders::uiFragment) + "\n// edited\n";
  struct Case {
    const char* name;
    std::string driver;
    const char* fragment;
  };
  const Case cases[] = {{"a driver update", "Mesa llvmpipe, a later version", Shaders::uiFragment},
                        {"edited shader text", "", edited.c_str()}};
  for (const Case& c : cases) {
    ASSERT_TRUE(build()) << c.name;
    const std::string old = entry();
    cache().setDriverName(c.driver);
    const std::string fresh = cache().pathFor(Shaders::uiVertex, c.fragment);
    EXPECT_NE(fresh, old) << c.name;
    // From here the count goes up by 0, 1 and 2: the new key compiles, then loads, and at last the
    // old key loads from the entry that stayed beside it.
    const int hits = cache().hits();
    Log::drain();
    ASSERT_TRUE(build(c.fragment)) << c.name;
    EXPECT_EQ(cache().hits(), hits) << c.name << ": compiled, not loaded";
    EXPECT_EQ(cacheLines(), 0) << c.name << ": a missing entry is no damage";
    EXPECT_TRUE(fs::exists(fresh)) << c.name;
    ASSERT_TRUE(build(c.fragment)) << c.name;
    EXPECT_EQ(cache().hits(), hits + 1) << c.name;
    // The old driver and text still find their own entry.
    cache().setDriverName("");
    ASSERT_TRUE(build()) << c.name;
    EXPECT_EQ(cache().hits(), hits + 2) << c.name;
  }
}

TEST_F(ProgramCacheTest, WithoutAFolderNothingIsWrittenAndProgramsStillBuild) {
  cache().setFolder("");
  const int hits = cache().hits();
  EXPECT_TRUE(build());
  EXPECT_TRUE(build());
  EXPECT_EQ(cache().hits(), hits);
  // SetUp had already pointed the cache at this folder, so this also shows that setFolder alone
  // does not create it.
  EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
