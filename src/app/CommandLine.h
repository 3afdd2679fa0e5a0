#pragma once
// The game's command line.

#include <map>
#include <optional>
#include <string>

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool demo = false;
  double soakMinutes = 0;                 // --soak MINUTES (with --headless); 0: no soak
  unsigned seed = 1;                      // --seed N: the soak's random player
  std::string dataDir;                    // --data-dir
  std::string assetsDir;                  // --assets
  std::string scene;                      // --scene NAME
  std::string sceneFile;                  // --scene-file PATH
  std::string script;                     // --script FILE
  std::optional<std::string> serverBase;  // --server-base URL
  std::string bundleId = "org.backhoe.game";
  std::string platform = "other";
  bool developmentBuild = false;
  bool verbose = false;                         // --verbose: the log is echoed to the console too
  std::map<std::string, std::string> settings;  // --setting key=value
  // Window
  bool fullscreen = false;
  int width = 1280, height = 720;
  bool vsync = true;

  // Parses argv; on a bad flag returns the message to print above the usage.
  static std::optional<std::string> parse(int argc, char** argv, CommandLine& out);
  static const char* usage();
};
