// The loading screen in the window: the game scene loads in the background, whatever the
// frame rate, while the 9 s bar runs on; continue comes with the full bar and switches to
// the game scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

class WindowedLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("windowed-load-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const bool started = game_.start(BACKHOE_BINARY,
                                     {"--resolution", "640x360", "--data-dir", (folder_ / "data").string(), "--scene",
                                      "LoadingScene", "--script", "/dev/stdin"},
                                     {{"SDL_VIDEODRIVER", "offscreen"},
                                      {"SDL_AUDIODRIVER", "dummy"},
                                      {"XDG_CACHE_HOME", (folder_ / "cache").string()},
                                      {"XDG_STATE_HOME", (folder_ / "state").string()}});
    ASSERT_TRUE(started);
    if (!ask(R"({"cmd":"state"})").value("ok", false)) GTEST_SKIP() << "no window here";
  }
  void TearDown() override {
    game_.stop();
    fs::remove_all(folder_);
  }

  json ask(const std::string& line) {
    game_.send(line);
    std::string answer;
    if (!game_.answer(answer, 30.0)) return json::object();
    return json::parse(answer, nullptr, false);
  }
  json get(const std::string& object, const std::string& what) {
    return ask(R"({"cmd":"get","object":")" + object + "\"," + what + "}")["value"];
  }
  bool loaded() { return get("/Loader", R"("component":"LoadingScene","field":"allow2")") == true; }
  bool offered() { return get("/Canvas/Continue", R"("property":"activeInHierarchy")") == true; }
  // Runs window frames until `done`, for at most `seconds` of wall time.
  template <class Done>
  bool frameUntil(Done done, double seconds) {
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
      if (done()) return true;
      ask(R"({"cmd":"frames","n":1})");
    }
    return done();
  }

  fs::path folder_;
  GameProcess game_;
};

TEST_F(WindowedLoad, TheSceneLoadsBehindTheBarAndContinueComesWithTheFullBar) {
  ASSERT_TRUE(frameUntil([&] { return loaded(); }, 20.0)) << "the background load never completed";
  // Loaded while the bar still runs (as on any machine but a crawling one): continue waits.
  if (get("/Canvas/TimeBar/Fill", R"("component":"Image","field":"fillAmount")").get<double>() < 0.9) {
    EXPECT_FALSE(offered()) << "continue waits for the 9 s bar";
  }

  ASSERT_TRUE(frameUntil([&] { return offered(); }, 40.0));
  EXPECT_GE(ask(R"({"cmd":"state"})")["time"].get<double>(), 9.0);
  EXPECT_EQ(get("/Canvas/LoadBar/Progress", R"("component":"Image","field":"fillAmount")"), 1.0);
  EXPECT_EQ(ask(R"({"cmd":"state"})")["scene"], "LoadingScene") << "held back until continue";

  ask(R"({"cmd":"click","object":"/Canvas/Continue"})");
  ASSERT_TRUE(frameUntil([&] { return ask(R"({"cmd":"state"})")["scene"] == "Game"; }, 20.0));
}

}  // namespace
