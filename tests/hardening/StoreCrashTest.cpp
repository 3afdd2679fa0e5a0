// The save survives the game being killed at any moment: a child process writes progress in a
// loop and reports each finished Save; it is killed with SIGKILL at a random moment, 200 times
// over the same store, and after each kill the store must open cleanly, hold only values that
// were written, and keep everything up to the last Save the child reported.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <optional>
#include <random>

#include "StoreTestFolder.h"

namespace {

using StoreCrashTest = StoreTestFolder;

// One round of progress, in the order the game writes it: the level, the parking position,
// then the round number. Each write commits on its own, or the round as one batch; save()
// ends the round.
void writeRound(int32_t round, bool batched) {
  std::optional<PrefsStore::Batch> batch;
  if (batched) batch.emplace();
  PrefsStore::setInt("level", round);
  PrefsStore::setFloat("px", static_cast<float>(round) * 0.5f);
  PrefsStore::setFloat("ry", static_cast<float>(round % 360));
  PrefsStore::setInt("round", round);
  PrefsStore::save();
}

// The child: resumes after the rounds already stored and reports every finished Save on the
// pipe (4 bytes, written at once), until it is killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& folder, int report, bool batched) {
  PrefsStore::open(folder);
  int32_t round = PrefsStore::getInt("round", 0);
  const int32_t started = -1;
  if (write(report, &started, sizeof started) != sizeof started) _exit(3);
  for (;;) {
    writeRound(++round, batched);
    if (write(report, &round, sizeof round) != sizeof round) _exit(3);
  }
}

// Waits (bounded) until the child has opened the store; false if it never says so.
bool waitForStart(int report) {
  pollfd p{report, POLLIN, 0};
  if (poll(&p, 1, 10'000) != 1) return false;
  int32_t value = 0;
  return read(report, &value, sizeof value) == sizeof value && value == -1;
}

// The last round the child reported saved before it died (0 when none).
int32_t lastReported(int report, int32_t previous) {
  int32_t value = 0, last = previous;
  while (read(report, &value, sizeof value) == sizeof value) last = value;
  return last;
}

struct Stored {
  int32_t level, round;
  float px, ry;
};

Stored readStore() {
  // Before the first round every key reads as round 0 would have written it.
  return {PrefsStore::getInt("level"), PrefsStore::getInt("round"), PrefsStore::getFloat("px"),
          PrefsStore::getFloat("ry")};
}

// Kills the writing child 200 times over the same store and checks the store after each
// kill; with BATCHED rounds no kill may land inside a round.
void killTwoHundredTimes(const std::filesystem::path& folder, bool batched) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pause(0, 4000);  // microseconds of writing before the kill
  int32_t saved = 0;                                  // the last round reported saved, over every kill so far
  int killedMidRound = 0;
  for (int kill = 0; kill < 200; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(pipeEnds[0]);
      writeUntilKilled(folder, pipeEnds[1], batched);
    }
    close(pipeEnds[1]);
    ASSERT_TRUE(waitForStart(pipeEnds[0])) << "kill " << kill << ": the child did not open the store";
    usleep(static_cast<useconds_t>(pause(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill << ": status " << status;
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    saved = lastReported(pipeEnds[0], saved);
    close(pipeEnds[0]);

    PrefsStore::open(folder);
    ASSERT_TRUE(PrefsStore::persistent()) << "kill " << kill;
    const std::vector<std::string> lines = Log::drain();
    ASSERT_TRUE(lines.empty()) << "kill " << kill << ": " << lines.front();
    const Stored s = readStore();
    // Nothing saved is lost.
    ASSERT_GE(s.round, saved) << "kill " << kill;
    // The keys of a round are written in order: a kill leaves the later ones one round behind.
    ASSERT_TRUE(s.level == s.round || s.level == s.round + 1)
        << "kill " << kill << ": level " << s.level << ", round " << s.round;
    const int32_t pxRound = static_cast<int32_t>(std::lround(s.px * 2.0f));
    ASSERT_EQ(s.px, static_cast<float>(pxRound) * 0.5f) << "kill " << kill << ": px " << s.px << " was never written";
    ASSERT_TRUE(pxRound == s.level || pxRound == s.level - 1) << "kill " << kill;
    ASSERT_TRUE(s.ry == static_cast<float>(s.round % 360) || s.ry == static_cast<float>((s.round + 1) % 360))
        << "kill " << kill << ": ry " << s.ry;
    killedMidRound += s.level != s.round;
    if (batched) {
      ASSERT_TRUE(s.level == s.round && pxRound == s.round && s.ry == static_cast<float>(s.round % 360))
          << "kill " << kill << ": a batch was split";
    }
    PrefsStore::close();
  }
  // The moments were spread over the loop: the child got far, and some kills landed inside a round.
  EXPECT_GT(saved, 0);
  ::testing::Test::RecordProperty("killedMidRound", killedMidRound);
  ::testing::Test::RecordProperty("roundsSaved", saved);
  // Nothing was ever moved aside as damaged.
  for (const auto& item : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(item.path().filename().string().find("damaged"), std::string::npos) << item.path();
}

TEST_F(StoreCrashTest, TwoHundredKillsLoseNoSaveAndLeaveNoMixedValue) { killTwoHundredTimes(folder, false); }

TEST_F(StoreCrashTest, TwoHundredKillsNeverSplitABatch) { killTwoHundredTimes(folder, true); }

}  // namespace
