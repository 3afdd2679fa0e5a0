// The desktop icon as PNG files at the sizes the icon theme asks for: a yellow backhoe with its
// rear arm raised, on a sky and dirt tile (the same drawing as backhoe.svg).
//   make_icon OUTDIR   ->  OUTDIR/48/backhoe.png, OUTDIR/256/backhoe.png

#include <cstdio>
#include <filesystem>
#include <string>

#include "Picture.h"

namespace {

const Rgba kSky{0x5a, 0x9b, 0xd5, 255}, kDirt{0x7a, 0x5a, 0x3a, 255}, kYellow{0xf2, 0xb7, 0x05, 255};
const Rgba kSteel{0x3a, 0x3a, 0x3a, 255}, kTyre{0x22, 0x22, 0x22, 255}, kHub{0x99, 0x99, 0x99, 255};
const Rgba kGlass{0xbf, 0xe3, 0xff, 255};

// Drawn on a 256 unit grid, scaled to the picture.
void draw(Picture& p) {
  const float s = p.width() / 256.0f;
  p.fillRoundRect(8 * s, 8 * s, 240 * s, 240 * s, 40 * s, kSky);
  p.fillRect(8 * s, 176 * s, 240 * s, 40 * s, kDirt);
  p.fillRoundRect(8 * s, 190 * s, 240 * s, 58 * s, 40 * s, kDirt);
  p.strokeLine(155 * s, 80 * s, 205 * s, 48 * s, 14 * s, kSteel);                // boom
  p.strokeLine(205 * s, 48 * s, 226 * s, 112 * s, 12 * s, kSteel);               // dipper
  p.fillTriangle(214 * s, 112 * s, 244 * s, 112 * s, 226 * s, 146 * s, kSteel);  // bucket
  p.fillRoundRect(40 * s, 120 * s, 136 * s, 44 * s, 8 * s, kYellow);             // body
  p.fillRoundRect(92 * s, 72 * s, 58 * s, 52 * s, 6 * s, kYellow);               // cab
  p.fillRoundRect(102 * s, 82 * s, 38 * s, 30 * s, 3 * s, kGlass);
  p.fillTriangle(40 * s, 132 * s, 14 * s, 160 * s, 40 * s, 164 * s, kSteel);  // loader
  p.fillCircle(74 * s, 172 * s, 26 * s, kTyre);
  p.fillCircle(74 * s, 172 * s, 10 * s, kHub);
  p.fillCircle(150 * s, 176 * s, 20 * s, kTyre);
  p.fillCircle(150 * s, 176 * s, 8 * s, kHub);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTDIR\n");
    return 2;
  }
  for (int size : {48, 256}) {
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / std::to_string(size);
    std::filesystem::create_directories(dir);
    Picture p(size, size);
    draw(p);
    if (!p.savePng((dir / "backhoe.png").string())) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", (dir / "backhoe.png").c_str());
      return 1;
    }
  }
  return 0;
}
