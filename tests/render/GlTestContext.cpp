/*
 * Opens a window with a GL context for a test by trying SDL's offscreen driver and, if that fails,
 * the x11 driver on an Xvfb server it starts. The server's process id is kept for the whole
 * process, so later calls reuse the server until shutdown() stops it. Each failed attempt adds its
 * reason to `why`.
 */
#include "GlTestContext.h"

#include <SDL2/SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace GlTestContext {
namespace {

// Zero while no server is running.
pid_t xvfb = 0;

bool startXvfb(std::string& why) {
  if (xvfb) return true;
  // Taken from the process id so that test programs running side by side tend to get different
  // displays: process 1234 uses :124.
  const std::string number = std::to_string(90 + getpid() % 100);
  const std::string display = ":" + number;
  const std::string socket = "/tmp/.X11-unix/X" + number;
  std::string program = "Xvfb";
  char* argv[] = {program.data(),
                  const_cast<char*>(display.c_str()),
                  const_cast<char*>("-screen"),
                  const_cast<char*>("0"),
                  const_cast<char*>("1280x720x24"),
                  const_cast<char*>("-nolisten"),
                  const_cast<char*>("tcp"),
                  nullptr};
  if (posix_spawnp(&xvfb, "Xvfb", nullptr, nullptr, argv, environ) != 0) {
    xvfb = 0;
    why += "; Xvfb could not be started";
    return false;
  }
  // Wait for the server's socket, with a bound.
  for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  setenv("DISPLAY", display.c_str(), 1);
  return true;
}

}  // namespace

bool open(GlWindow& window, int width, int height, std::string& why) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  // Does not overwrite a value already set, so once x11 was chosen below, later calls go straight
  // to it.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  if (window.open(options, error)) return true;
  why = "offscreen video: " + error;
  if (!startXvfb(why)) return false;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (window.open(options, error)) return true;
  why += "; Xvfb: " + error;
  return false;
}

void shutdown() {
  if (!xvfb) return;
  // Waiting after the signal reaps the child; the zero then makes a second call do nothing.
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  xvfb = 0;
}

}  // namespace GlTestContext
