#pragma once
// Application facts and services: platform, bundle id, development build, server base
// address, opening addresses externally, quitting, the busy indicator and screen sleep.

#include <string>
#include <vector>

namespace App {

// "android", "ios" or "other" (desktop).
const std::string& platform();
const std::string& bundleId();
bool isDevelopmentBuild();
// Base address of the maker's web server, without a trailing slash; empty when not set.
const std::string& serverBase();
// Folder of the save and screenshots; folder of scenes, prefabs and generated assets.
const std::string& dataDir();
const std::string& assetsDir();
// A named setting given on the command line (--setting key=value) or the environment; "" when unset.
std::string setting(const std::string& key);

// Opens an http or https address with the system opener (xdg-open, or $BACKHOE_OPENER when
// set), started on its own and never waited for; anything else is refused with a log line.
// Returns whether it was accepted. Every accepted address is recorded; headless, none is opened.
bool openURL(const std::string& address);
std::vector<std::string> drainOpened();

// Asks the game to quit at the end of the frame.
void quit();
bool quitRequested();

// The busy indicator: a turning ring of dots at the screen's centre, in one of its sizes.
enum class BusyStyle { Small, Large };
void setBusyIndicatorStyle(BusyStyle style);  // Small until set
BusyStyle busyIndicatorStyle();
void setBusyIndicator(bool shown);
bool busyIndicatorShown();
// Keeps the screen from sleeping while the game runs.
void setScreenNeverSleeps(bool on);
bool screenNeverSleeps();

}  // namespace App

namespace AudioListener {
// The global pause of every sound.
void setPaused(bool paused);
bool paused();
// Master volume 0...1.
void setVolume(float volume);
float volume();
}  // namespace AudioListener

namespace QualitySettings {
// Graphics quality: 0 low, 3 medium, 5 high (the renderer applies it at once).
void setLevel(int level);
int level();
}  // namespace QualitySettings
