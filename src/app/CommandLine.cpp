/*
 * Turns the argument list into a filled CommandLine and holds the help text. parse walks the
 * arguments once from left to right and writes into the caller's struct as it goes, so the later
 * of two --resolution options wins, and after an error the options before the bad one stay
 * written. The number checkers accept a text only as a whole: "720p" is refused, not read as 720.
 * Nothing is printed or acted on here; the result is either no value or a message.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>

namespace {

// A whole number from digits alone (no sign, no spaces) within [lo, hi].
bool wholeNumber(const std::string& text, unsigned long long lo, unsigned long long hi, unsigned long long& out) {
  // The 19-digit cap is what keeps strtoull from overflowing: the largest text let through,
  // nineteen nines, is still below the 64-bit limit of about 1.8e19. Leading zeros are accepted
  // and count towards the 19.
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::strtoull(text.c_str(), nullptr, 10);
  return out >= lo && out <= hi;
}

// A decimal number (digits, one point, an exponent) that fills the whole text, within (lo, hi].
bool decimalNumber(const std::string& text, double lo, double hi, double& out) {
  // The character set shuts out words and forms that strtod itself would take, such as "inf",
  // "nan" and hexadecimal.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
  // A sign may only follow the exponent's e, so "-5" and "+5" stop here while "1e-2" goes on.
  if (text[0] != '.' && (text[0] < '0' || text[0] > '9')) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The end test refuses what strtod reads only in part, such as "1.2.3" or "1e". A huge exponent
  // gives infinity, which fails the upper bound.
  return *end == '\0' && out > lo && out <= hi;
}

// WxH: two whole numbers and an x between them, nothing more.
bool size(const std::string& text, int& w, int& h) {
  // Splits at the first x; in "1280x720x2" the second part is "720x2", which wholeNumber refuses.
  // w and h are written only once both halves have passed.
  const size_t x = text.find('x');
  unsigned long long width = 0, height = 0;
  if (x == std::string::npos || !wholeNumber(text.substr(0, x), 320, 16384, width) ||
      !wholeNumber(text.substr(x + 1), 240, 16384, height))
    return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}

}  // namespace

// This text is kept by hand apart from parse and the field defaults in the header, so a new option
// or a changed default has to be entered here as well.
const char* CommandLine::usage() {
  return R"(usage: backhoe [options]

  --headless               run without a window; read JSON commands (stdin or --script)
  --demo                   with --headless: play every level with a player's controls
  --soak MINUTES           with --headless: random play through every level for MINUTES
                           of game time, then one JSON line of what was measured
  --seed N                 the soak's random player (default 1)
  --script FILE            read driver commands from FILE instead of stdin
  --scene NAME             start in scene NAME (data/scenes/NAME.json)
  --scene-file PATH        start in the scene file PATH
  --data-dir DIR           keep the save in DIR (default $BACKHOE_DATA_DIR,
                           else $XDG_DATA_HOME/backhoe)
  --assets DIR             read scenes and generated assets from DIR
  --server-base URL        the maker's web server (default $BACKHOE_SERVER_BASE; none)
  --bundle-id ID           application id (default org.backhoe.game)
  --platform P             android, ios or other (default other)
  --development-build      use the ad network's development ids; echoes the log
  --verbose                echo the log to the console (it is always written to
                           $XDG_STATE_HOME/backhoe/backhoe.log, else ~/.local/state/backhoe)
  --setting KEY=VALUE      a named setting (ad-network ids and key)
  --windowed | --fullscreen
  --resolution WxH         window size (default 1280x720)
  --vsync on|off
  --help, --version
)";
}

std::optional<std::string> CommandLine::parse(int argc, char** argv, CommandLine& out) {
  // Read before the arguments so that --server-base overrides it. An empty variable counts as
  // unset.
  if (const char* base = std::getenv("BACKHOE_SERVER_BASE"); base && *base) out.serverBase = base;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value, whatever it looks like, and moves i past it
    // so the loop does not read it again as an option. Returns false when the option came last.
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      out.headless = true;
    else if (a == "--demo")
      out.demo = true;
    else if (a == "--help" || a == "-h")
      out.help = true;
    else if (a == "--version")
      out.version = true;
    else if (a == "--development-build")
      out.developmentBuild = true;
    else if (a == "--verbose")
      out.verbose = true;
    else if (a == "--windowed")
      out.fullscreen = false;
    else if (a == "--fullscreen")
      out.fullscreen = true;
    else if (a == "--data-dir") {
      if (!value(out.dataDir)) return a + " needs a folder";
    } else if (a == "--assets") {
      if (!value(out.assetsDir)) return a + " needs a folder";
    } else if (a == "--scene") {
      if (!value(out.scene)) return a + " needs a scene name";
    } else if (a == "--scene-file") {
      if (!value(out.sceneFile)) return a + " needs a file";
    } else if (a == "--script") {
      if (!value(out.script)) return a + " needs a file";
    } else if (a == "--bundle-id") {
      if (!value(out.bundleId)) return a + " needs an id";
    } else if (a == "--server-base") {
      if (!value(v)) return a + " needs an address";
      while (!v.empty() && v.back() == '/') v.pop_back();
      if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) return a + " must be an http or https address";
      out.serverBase = v;
    } else if (a == "--platform") {
      if (!value(v) || (v != "android" && v != "ios" && v != "other")) return a + " is android, ios or other";
      out.platform = v;
    } else if (a == "--setting") {
      if (!value(v) || v.find('=') == std::string::npos) return a + " needs KEY=VALUE";
      // Splits at the first = only, so a value may contain more of them: "a=b=c" stores "b=c"
      // under "a". The same key given again replaces the earlier value.
      out.settings[v.substr(0, v.find('='))] = v.substr(v.find('=') + 1);
    } else if (a == "--resolution") {
      if (!value(v) || !size(v, out.width, out.height)) return a + " needs WxH, from 320x240 to 16384x16384";
    } else if (a == "--soak") {
      if (!value(v) || !decimalNumber(v, 0, 100000, out.soakMinutes))
        return a + " needs minutes of game time, above 0 and at most 100000";
    } else if (a == "--seed") {
      unsigned long long seed = 0;
      // The upper limit is the largest 32-bit value, so the narrowing cast below loses nothing.
      if (!value(v) || !wholeNumber(v, 0, 0xffffffffULL, seed)) return a + " needs a whole number from 0 to 4294967295";
      out.seed = static_cast<unsigned>(seed);
    } else if (a == "--vsync") {
      if (!value(v) || (v != "on" && v != "off")) return a + " is on or off";
      out.vsync = v == "on";
    } else {
      return "unknown option " + a;
    }
  }
  // Tested after the loop because the two options may come in either order.
  if (!out.scene.empty() && !out.sceneFile.empty()) return "--scene and --scene-file exclude each other";
  return std::nullopt;
}
