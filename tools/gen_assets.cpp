// Writes the game's generated assets: sound clips (sounds/<id>.wav) and pictures
// (sprites/<id>.png) under the folder given on the command line. Run by the build.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "Picture.h"
#include "SoundSynth.h"

namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kDark{40, 40, 48, 255};
const Rgba kYellow{250, 190, 30, 255};
const Rgba kBrown{120, 80, 40, 255};
const Rgba kRed{200, 50, 40, 255};
constexpr float kPi = 3.14159265f;

// Mission pictograms on the briefing cards, one per kind of work.
void drawDig(Picture& p, float cx, float cy) {
  // The order makes the pit. The dark circle reaches from cy - 55 to cy + 55, and the white
  // rectangle drawn after it hides everything above cy, so only the lower half stays as a hole in
  // the soil. The arm comes last because it starts above ground, where the white would cover it.
  p.fillRect(cx - 90, cy, 180, 50, kBrown);
  p.fillCircle(cx, cy, 55, Rgba{60, 40, 20, 255});
  p.fillRect(cx - 90, cy - 60, 180, 60, kWhite);
  p.strokeLine(cx + 40, cy - 60, cx + 5, cy + 20, 12, kYellow);
}

void drawUnload(Picture& p, float cx, float cy) {
  p.fillTriangle(cx - 90, cy + 50, cx + 90, cy + 50, cx, cy - 30, kBrown);
  p.fillRoundRect(cx - 40, cy - 80, 80, 40, 8, kYellow);
}

void drawDemolish(Picture& p, float cx, float cy) {
  // Bricks are 40 by 26 on a 45 by 30 grid, which leaves joints of 5 and 4 pixels. Odd rows shift
  // right by 20, half a brick: row 0 starts at cx - 90, row 1 at cx - 70.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) p.fillRect(cx - 90 + col * 45 + (row % 2) * 20, cy - 60 + row * 30, 40, 26, kRed);
}

void drawLift(Picture& p, float cx, float cy) {
  // The cable ends at cy while the ring's outer edge starts at cy - 4, so the two overlap without
  // a gap. The load is drawn last and covers the bottom 4 pixels of the ring.
  p.strokeLine(cx, cy - 80, cx, cy, 8, kDark);
  p.fillRing(cx, cy + 20, 12, 24, kDark);
  p.fillRect(cx - 60, cy + 40, 120, 40, Rgba{80, 120, 200, 255});
}

void drawCarry(Picture& p, float cx, float cy) {
  p.fillRect(cx - 90, cy - 15, 120, 30, kYellow);
  p.fillTriangle(cx + 30, cy - 50, cx + 30, cy + 50, cx + 95, cy, kYellow);
}

void drawTree(Picture& p, float cx, float cy) {
  // The trunk runs up to cy - 10 and the crown down to cy + 10, so the crown must be drawn second
  // to hide the trunk's top.
  p.fillRect(cx - 8, cy - 10, 16, 70, kBrown);
  p.fillCircle(cx, cy - 35, 45, Rgba{60, 140, 60, 255});
}

void drawCourse(Picture& p, float cx, float cy) {
  p.fillRect(cx - 95, cy - 10, 190, 40, kDark);
  // Cones stand 40 pixels apart, each 16 wide with its tip midway: the first spans cx - 80 to cx -
  // 64 with its tip at cx - 72.
  for (int i = 0; i < 5; ++i)
    p.fillTriangle(cx - 80 + i * 40, cy - 20, cx - 64 + i * 40, cy - 20, cx - 72 + i * 40, cy - 60,
                   Rgba{240, 120, 20, 255});
}

void drawDrill(Picture& p, float cx, float cy) {
  p.fillCircle(cx, cy + 20, 50, Rgba{120, 115, 110, 255});
  p.strokeLine(cx + 50, cy - 80, cx + 10, cy + 5, 14, kYellow);
  // Starts exactly where the thicker yellow line ends, and comes after the rock so that its tip
  // shows on top of it.
  p.strokeLine(cx + 10, cy + 5, cx - 5, cy + 25, 6, kDark);
}

// What each level asks for: its picture and its aim, in the level's order.
struct Mission {
  std::function<void(Picture&, float, float)> picture;
  const char* aim;
};

// Entry i belongs to level i + 1. The size 12 is repeated in briefingCard's modulo and in the loop
// of writePictures, so all three must change together. With fewer entries than 12 the code still
// compiles, but the rest hold an empty function, which throws when called.
const Mission kMissions[12] = {
    {drawDig, "Dig and unload three loads"},
    {drawTree, "Clear the three trees"},
    {drawDig, "Dig the pipe trench"},
    {drawUnload, "Move the stones to the pile"},
    {drawDig, "Dig the house foundation"},
    {drawDemolish, "Ram the brick wall down"},
    {drawCourse, "Drive through all 35 gates"},
    {drawDrill, "Drill the three rocks"},
    {drawDrill, "Break the dams, let the water out"},
    {drawDemolish, "Bring the big wall down"},
    {drawCarry, "Load the pallets on the lorry"},
    {drawLift, "Lift the cars and lay the pipes"},
};

void briefingCard(Picture& p, int level) {
  static const Rgba backs[] = {{52, 110, 70, 255}, {60, 90, 140, 255}, {130, 80, 50, 255}};
  // The background colour repeats every three levels: level 1 takes index 1, level 2 index 2 and
  // level 3 index 0.
  p.fillRect(0, 0, float(p.width()), float(p.height()), backs[level % 3]);
  p.fillRoundRect(16, 16, p.width() - 32.0f, p.height() - 32.0f, 20, Rgba{245, 240, 225, 255});
  // The band spans y 16 to 80, so the title centred at 48 sits in its middle.
  p.fillRoundRect(16, 16, p.width() - 32.0f, 64, 20, kYellow);
  p.drawTextCentred("LEVEL " + std::to_string(level), p.width() / 2.0f, 48, 40, kDark);
  // Levels count from 1 and the table from 0; the modulo wraps a level above 12, so 13 would reuse
  // the first entry. Level 0 would give index -1.
  const Mission& m = kMissions[(level - 1) % 12];
  m.picture(p, p.width() / 2.0f, p.height() / 2.0f + 20);
  p.drawTextCentred(m.aim, p.width() / 2.0f, p.height() - 48.0f, 26, kDark);
}

void lock(Picture& p) {
  // The body drawn next starts at y 56 and covers the lower part of this ring, leaving an arch as
  // the shackle.
  p.fillRing(64, 52, 22, 34, kDark);
  p.fillRoundRect(24, 56, 80, 60, 10, kYellow);
  p.fillCircle(64, 80, 9, kDark);
  p.fillRect(60, 82, 8, 20, kDark);
}

void steeringWheel(Picture& p) {
  const float c = p.width() / 2.0f;
  p.fillRing(c, c, c * 0.72f, c * 0.96f, kDark);
  p.fillCircle(c, c, c * 0.22f, kDark);
  // With y down, 90 degrees points to the bottom, and 210 and 330 to the upper left and upper
  // right. Spokes end at 0.8 of c, inside the rim's band of 0.72 to 0.96, so their round ends
  // vanish in the rim.
  for (float angle : {90.0f, 210.0f, 330.0f}) {
    const float a = angle * kPi / 180.0f;
    p.strokeLine(c, c, c + std::cos(a) * c * 0.8f, c + std::sin(a) * c * 0.8f, c * 0.14f, kDark);
  }
  p.fillRect(c - 4, c * 0.06f, 8, c * 0.22f, kYellow);  // top mark shows the wheel's turn
}

// Round button with a triangle pointing at `degrees` (0 = right, 90 = down).
void arrow(Picture& p, float degrees) {
  const float c = p.width() / 2.0f, r = c * 0.5f, a = degrees * kPi / 180.0f;
  p.fillCircle(c, c, c * 0.95f, Rgba{0, 0, 0, 140});
  // Gives the point at `radius` from the centre, turned by `da` radians from the arrow's
  // direction. The tip uses 0 and the back corners 2.4 either way, about 137 degrees. On a 128
  // pixel picture with degrees 0, the tip is (96, 64) and the corners lie near (40, 86) and (40,
  // 42).
  auto at = [&](float da, float radius) {
    return std::pair{c + std::cos(a + da) * radius, c + std::sin(a + da) * radius};
  };
  auto [x0, y0] = at(0, r);
  auto [x1, y1] = at(2.4f, r);
  auto [x2, y2] = at(-2.4f, r);
  p.fillTriangle(x0, y0, x1, y1, x2, y2, kWhite);
}

// Has to be called before an icon's own shapes, since later shapes blend over earlier ones.
void iconBack(Picture& p) { p.fillCircle(64, 64, 60, Rgba{0, 0, 0, 150}); }

// Each key becomes the file name and each function draws with fixed coordinates for a 128 by 128
// picture. The table is built on the first call and kept, so the returned reference stays valid. A
// repeated key would be dropped silently.
const std::map<std::string, std::function<void(Picture&)>>& icons() {
  static const std::map<std::string, std::function<void(Picture&)>> table = {
      {"icon_play",
       [](Picture& p) {
         iconBack(p);
         p.fillTriangle(48, 34, 48, 94, 96, 64, kWhite);
       }},
      {"icon_pause",
       [](Picture& p) {
         iconBack(p);
         p.fillRect(42, 36, 16, 56, kWhite);
         p.fillRect(70, 36, 16, 56, kWhite);
       }},
      {"icon_home",
       [](Picture& p) {
         iconBack(p);
         p.fillTriangle(28, 64, 100, 64, 64, 28, kWhite);
         p.fillRect(40, 62, 48, 34, kWhite);
       }},
      {"icon_replay",
       [](Picture& p) {
         iconBack(p);
         p.fillRing(64, 64, 20, 32, kWhite);
         p.fillRect(64, 28, 40, 36, Rgba{0, 0, 0, 255});
         p.fillTriangle(64, 20, 64, 52, 88, 36, kWhite);
       }},
      {"icon_next",
       [](Picture& p) {
         iconBack(p);
         p.fillTriangle(36, 34, 36, 94, 72, 64, kWhite);
         p.fillTriangle(64, 34, 64, 94, 100, 64, kWhite);
       }},
      {"icon_settings",
       [](Picture& p) {
         iconBack(p);
         for (int i = 0; i < 8; ++i) {
           const float a = i * kPi / 4;
           // The spokes stand 45 degrees apart and reach past the ring's outer radius of 30, so
           // their ends show as teeth.
           p.strokeLine(64, 64, 64 + std::cos(a) * 40, 64 + std::sin(a) * 40, 14, kWhite);
         }
         p.fillRing(64, 64, 12, 30, kWhite);
       }},
      {"icon_sound_on",
       [](Picture& p) {
         iconBack(p);
         p.fillRect(32, 52, 18, 24, kWhite);
         p.fillTriangle(46, 64, 72, 34, 72, 94, kWhite);
         p.fillRing(72, 64, 30, 36, kWhite);
       }},
      {"icon_sound_off",
       [](Picture& p) {
         iconBack(p);
         p.fillRect(32, 52, 18, 24, kWhite);
         p.fillTriangle(46, 64, 72, 34, 72, 94, kWhite);
         p.strokeLine(80, 48, 104, 80, 8, kRed);
         p.strokeLine(104, 48, 80, 80, 8, kRed);
       }},
      {"icon_close",
       [](Picture& p) {
         iconBack(p);
         p.strokeLine(42, 42, 86, 86, 12, kWhite);
         p.strokeLine(86, 42, 42, 86, 12, kWhite);
       }},
      {"icon_help",
       [](Picture& p) {
         iconBack(p);
         p.drawTextCentred("?", 64, 64, 72, kWhite);
       }},
      {"icon_brief",
       [](Picture& p) {
         iconBack(p);
         p.fillRoundRect(36, 30, 56, 68, 6, kWhite);
         for (int i = 0; i < 3; ++i) p.fillRect(44, 44.0f + i * 16, 40, 6, kDark);
       }},
      {"icon_horn",
       [](Picture& p) {
         iconBack(p);
         p.fillTriangle(30, 64, 90, 30, 90, 98, kYellow);
       }},
      {"icon_camera",
       [](Picture& p) {
         iconBack(p);
         p.fillRoundRect(28, 44, 72, 48, 8, kWhite);
         p.fillRing(64, 68, 10, 18, kDark);
       }},
      {"marker",
       [](Picture& p) {
         p.fillCircle(64, 48, 40, kYellow);
         p.fillTriangle(30, 66, 98, 66, 64, 124, kYellow);
         p.fillCircle(64, 48, 16, kDark);
       }},
      {"star",
       [](Picture& p) {
         for (int i = 0; i < 5; ++i) {
           // Points are 72 degrees apart, starting straight up because y grows downwards: for i =
           // 0 the tip is (64, 4). Two triangles sharing the line from centre to tip make each
           // point, with shoulders at radius 24.
           const float a = -kPi / 2 + i * 2 * kPi / 5;
           p.fillTriangle(64, 64, 64 + std::cos(a - 0.6f) * 24, 64 + std::sin(a - 0.6f) * 24, 64 + std::cos(a) * 60,
                          64 + std::sin(a) * 60, kYellow);
           p.fillTriangle(64, 64, 64 + std::cos(a + 0.6f) * 24, 64 + std::sin(a + 0.6f) * 24, 64 + std::cos(a) * 60,
                          64 + std::sin(a) * 60, kYellow);
         }
       }},
      {"lock", lock},
      // The HUD's pointer from a screen-edge marker towards its place: up, turned by the drawer.
      {"marker_arrow",
       [](Picture& p) {
         // The larger dark arrow goes first so that the yellow one inside it leaves a dark
         // outline, 8 pixels wide along the shaft. In both colours shaft and head overlap, so no
         // seam shows between them.
         p.fillTriangle(64, 0, 10, 78, 118, 78, kDark);
         p.fillRect(44, 70, 40, 58, kDark);
         p.fillTriangle(64, 14, 26, 70, 102, 70, kYellow);
         p.fillRect(52, 64, 24, 56, kYellow);
       }},
  };
  return table;
}

// Counts files that could not be written. Writing carries on after a failure, so one run reports
// each of them, and main turns a count above zero into exit code 1.
int failures = 0;

void save(const Picture& p, const std::filesystem::path& dir, const std::string& id) {
  const std::string path = (dir / (id + ".png")).string();
  if (!p.savePng(path)) {
    std::fprintf(stderr, "gen_assets: cannot write %s\n", path.c_str());
    ++failures;
  }
}

void writePictures(const std::filesystem::path& dir) {
  for (int level = 1; level <= 12; ++level) {
    Picture card(512, 288);
    briefingCard(card, level);
    save(card, dir, "briefing" + std::to_string(level));
  }
  // The map iterates in key order. Each icon gets a fresh picture, whose default fill is fully
  // transparent, so whatever a function leaves undrawn stays see-through.
  for (const auto& [id, draw] : icons()) {
    Picture p(128, 128);
    draw(p);
    save(p, dir, id);
  }
  Picture wheel(256, 256);
  steeringWheel(wheel);
  save(wheel, dir, "steeringwheel");
  const std::pair<const char*, float> arrows[] = {
      {"arrow_right", 0}, {"arrow_down", 90}, {"arrow_left", 180}, {"arrow_up", 270}};
  for (const auto& [id, degrees] : arrows) {
    Picture p(128, 128);
    arrow(p, degrees);
    save(p, dir, id);
  }
  Picture button(256, 96);
  button.fillRoundRect(0, 0, 256, 96, 24, kWhite);
  save(button, dir, "button");
  save(Picture(4, 4, kWhite), dir, "white");
}

void writeSounds(const std::filesystem::path& dir) {
  // The ids come from the same module that make() matches them against. An id listed there without
  // a recipe would give a WAV with no samples and count as no failure, so a new sound needs both.
  for (const std::string& id : SoundSynth::ids()) {
    const std::string path = (dir / (id + ".wav")).string();
    if (!SoundSynth::writeWav(path, SoundSynth::make(id))) {
      std::fprintf(stderr, "gen_assets: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
}

}  // namespace

// Exit code 2 means wrong usage, 1 a failure while creating or writing, 0 success. The folders
// come first because opening a file for writing does not create its directory.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_assets OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  // A folder that already exists is no error here, so the tool can run again over its earlier
  // output.
  std::filesystem::create_directories(out / "sounds", ec);
  std::filesystem::create_directories(out / "sprites", ec);
  if (ec) {
    std::fprintf(stderr, "gen_assets: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  writeSounds(out / "sounds");
  writePictures(out / "sprites");
  return failures == 0 ? 0 : 1;
}
