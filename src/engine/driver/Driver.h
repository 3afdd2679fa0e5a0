#pragma once
// The headless driver: one JSON command per line in, one JSON answer per line out. It is how
// tests play the game end to end and how recorded input is replayed.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Engine;

class Driver {
 public:
  explicit Driver(Engine& engine);

  // Answers one command line; never throws.
  std::string handle(const std::string& line);
  // Reads commands until end of input or "quit"; returns the process exit code.
  int run(std::istream& in, std::ostream& out);
  // The answer to a line that passed the length limit.
  static std::string tooLongAnswer(size_t maxBytes);
  bool quitRequested() const { return quit_; }

  // Saves a screenshot (set by the window when there is one).
  std::function<bool(const std::string& path, std::string& error)> screenshot;
  // Presses a UI element at its centre (set by the UI module when there is one); otherwise
  // clicks the element's Button directly.
  std::function<bool(const std::string& path, std::string& error)> clickElement;
  // Set by the windowed script: "frames" and "seconds" hand it the frames they ask for
  // instead of running them.
  std::function<void(long frames)> waitFrames;
  // A pointer event at screen pixels (set by the UI module).
  std::function<void(float x, float y, const std::string& phase)> pointerEvent;

 private:
  using Json = nlohmann::json;
  Json dispatch(const Json& cmd);
  void runFrames(long n, float dt);
  Json cmdGet(const Json& cmd);
  Json cmdSet(const Json& cmd);
  Json cmdCall(const Json& cmd);
  Json cmdTrigger(const Json& cmd);
  Json cmdClick(const Json& cmd);
  Json cmdPrefs();
  // {"cmd":"wheel","delta":n}: n mouse wheel notches for the next frame.
  Json cmdWheel(const Json& cmd);
  // The virtual gamepad: "axis" with a "pad.*" name, and "pad"; nullopt for any other command.
  std::optional<Json> cmdGamepad(const std::string& name, const Json& cmd);

  Engine& engine_;
  bool quit_ = false;
};
