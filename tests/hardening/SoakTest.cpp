// Half an hour of game time of random play through every level, in the real game binary: it
// must not crash, must not pile up objects, tweens or sequences from one level visit to the
// next, and its memory must stay steady once every level was visited.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Runs the game with ARGS; the soak's report line, and the exit status in `status`.
json runSoak(const std::string& args, int& status) {
  const std::string command = std::string(BACKHOE_BINARY_DIR) + "/src/app/backhoe --headless " + args + " 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return {};
  json report;
  char buffer[1 << 16];
  std::string line;
  while (std::fgets(buffer, sizeof buffer, out)) {
    line += buffer;
    if (line.back() != '\n') continue;
    const json parsed = json::parse(line, nullptr, false);
    if (parsed.is_object() && parsed.contains("soak")) report = parsed["soak"];
    line.clear();
  }
  status = pclose(out);
  return report;
}

TEST(SoakTest, HalfAnHourOfRandomPlayThroughEveryLevelStaysSteady) {
  int status = -1;
  const json r = runSoak("--soak 30 --seed 7", status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << r.dump();
  ASSERT_TRUE(r.is_object()) << "no soak report";
  EXPECT_EQ(r["error"], "");
  EXPECT_GE(r["gameSeconds"].get<double>(), 1800.0);
  ASSERT_GT(r["levelVisits"].get<int>(), 12) << "every level is visited and some again";
  EXPECT_GT(r["menuVisits"].get<int>(), 0);
  EXPECT_GT(r["keys"].get<int>() + r["axes"].get<int>() + r["drags"].get<int>() + r["clicks"].get<int>(), 1000);

  // A level looks the same on every visit: nothing left over from the visits before.
  std::map<int, std::pair<long, long>> objectsByLevel;  // level -> first visit, most on a later one
  long mostAfterLoad = 0;
  for (const json& load : r["loads"]) {
    const int level = load["level"].get<int>();
    const long objects = load["objects"].get<long>();
    mostAfterLoad = std::max(mostAfterLoad, objects);
    auto [it, first] = objectsByLevel.try_emplace(level, objects, objects);
    if (!first) it->second.second = std::max(it->second.second, objects);
    EXPECT_LE(load["tweens"].get<int>(), 50) << "level " << level;
    EXPECT_LE(load["sequences"].get<int>(), 50) << "level " << level;
  }
  EXPECT_EQ(objectsByLevel.size(), 12u);
  for (const auto& [level, counts] : objectsByLevel)
    EXPECT_LE(counts.second, counts.first + 8) << "level " << level << " gained objects between visits";

  // Peaks while playing stay within bounds of what a level holds.
  EXPECT_LE(r["objects"]["peak"].get<long>(), 2 * mostAfterLoad + 200);
  EXPECT_LE(r["tweens"]["peak"].get<long>(), 500);
  EXPECT_LE(r["sequences"]["peak"].get<long>(), 500);

  // Memory: after the first pass over the levels the resident set stays put. (Under
  // AddressSanitizer freed memory sits in its quarantine; leaks are its own report there.)
  const long warm = r["rssKb"]["warm"].get<long>(), end = r["rssKb"]["end"].get<long>();
  ASSERT_GT(warm, 0);
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_LE(end, warm + 8 * 1024) << "resident set grew from " << warm << " KiB to " << end << " KiB";
  EXPECT_LE(end, r["rssKb"]["start"].get<long>() + 256 * 1024);
#endif
  RecordProperty("wallSeconds", std::to_string(r["wallSeconds"].get<double>()));
  RecordProperty("rssKb", r["rssKb"].dump());
}

// The same seed plays the same game.
TEST(SoakTest, TheSeedDecidesThePlay) {
  int first = -1, second = -1;
  json a = runSoak("--soak 2 --seed 3", first), b = runSoak("--soak 2 --seed 3", second);
  ASSERT_EQ(first, 0);
  ASSERT_EQ(second, 0);
  // Everything but the machine's own figures: time on the clock and memory.
  for (json* r : {&a, &b}) {
    r->erase("wallSeconds");
    r->erase("rssKb");
    for (json& load : (*r)["loads"]) {
      load.erase("rssKb");
      load.erase("heapKb");
    }
  }
  EXPECT_EQ(a, b);
}

TEST(SoakTest, BadMinutesAreRefusedWithAMessage) {
  for (const char* args : {"--soak 0", "--soak -3", "--soak x", "--soak 2 --seed -1"}) {
    int status = -1;
    runSoak(args, status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
  }
}

}  // namespace
