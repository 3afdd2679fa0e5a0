// Promo images from a real HTTP server on loopback: the four formats decode, and hostile files
// (a header claiming a huge picture, a header cut short, no size, an unknown format) end as a
// download error with one log line, before anything is decoded.

#include "LoopbackServer.h"

#include "engine/web/WebLimits.h"
#include "platform/Log.h"
#include "platform/Web.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Writes the most significant byte first, as PNG stores its numbers: 4097 becomes 00 00 10 01. It
// overwrites bytes in place, so the string must already reach at + 4.
void putBe32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}
void putBe16(std::string& bytes, size_t at, uint32_t v) {
  bytes[at] = static_cast<char>(v >> 8);
  bytes[at + 1] = static_cast<char>(v);
}
void putLe16(std::string& bytes, size_t at, uint32_t v) {
  bytes[at] = static_cast<char>(v);
  bytes[at + 1] = static_cast<char>(v >> 8);
}
// Writes the low half first, then the high half two bytes on. A negative number cast to unsigned
// keeps its two's complement bits, so a BMP height of -5000 is stored as 78 EC FF FF.
void putLe32(std::string& bytes, size_t at, uint32_t v) {
  putLe16(bytes, at, v & 0xFFFF);
  putLe16(bytes, at + 2, v >> 16);
}

// The bitwise CRC-32 that PNG chunks carry: it starts from all ones, takes the low bit first and
// is inverted at the end.
uint32_t crc32(std::string_view data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is mixed
    // in only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A real PNG whose IHDR claims another size, with a valid checksum, as a hostile server sends it.
std::string pngClaiming(uint32_t width, uint32_t height) {
  std::string png = makePng(2, 2, 1, 2, 3);
  putBe32(png, 16, width);
  putBe32(png, 20, height);
  // The checksum covers the chunk type and its data but not the length field: 4 + 13 = 17 bytes
  // from offset 12. It must be computed after both sizes are written, or a decoder could reject
  // the file for its checksum instead of its size.
  putBe32(png, 29, crc32(std::string_view(png).substr(12, 17)));
  return png;
}

// A real JPEG whose first frame header (SOF0) claims another size.
std::string jpegClaiming(uint32_t width, uint32_t height) {
  std::string jpeg = makeJpeg(4, 2, 200, 100, 50);
  // After the two marker bytes come a two-byte length and one byte of precision, so the height
  // sits at +5 and the width at +7, height first.
  const size_t sof = jpeg.find("\xFF\xC0");
  putBe16(jpeg, sof + 5, height);
  putBe16(jpeg, sof + 7, width);
  return jpeg;
}

// A 1 x 1 GIF: screen, a two-colour table, a graphic control extension, one frame.
std::string gif1x1() {
  static const unsigned char bytes[] = {'G',  'I', 'F', '8', '9',  'a',  1, 0, 1, 0,    0x80, 0, 0,    0xFF, 0xFF,
                                        0xFF, 0,   0,   0,   0x21, 0xF9, 4, 1, 0, 0,    0,    0, 0x2C, 0,    0,
                                        0,    0,   1,   0,   1,    0,    0, 2, 2, 0x44, 1,    0, 0x3B};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}
// The screen size follows the 6-byte signature. The frame starts after 6 + 7 + 6 + 8 = 27 bytes
// (signature, screen, colour table, control extension); its separator and two 16-bit offsets take
// 5 more, which gives 32.
constexpr size_t kGifScreenWidth = 6, kGifFrameWidth = 32;

// Changes one of the two sizes a GIF holds and leaves the other at 1 x 1, so the screen and the
// frame can each be tested alone.
std::string gifWith(size_t at, uint32_t width, uint32_t height) {
  std::string gif = gif1x1();
  putLe16(gif, at, width);
  putLe16(gif, at + 2, height);
  return gif;
}

// The sizes are signed because a BMP marks rows stored from the top down with a negative height.
// They sit at offsets 18 and 22, after the 14-byte file header and the 4-byte length of the info
// header.
std::string bmpClaiming(int32_t width, int32_t height) {
  std::string bmp = makeBmp(4, 2, 9, 8, 7);
  putLe32(bmp, 18, static_cast<uint32_t>(width));
  putLe32(bmp, 22, static_cast<uint32_t>(height));
  return bmp;
}

// Spells out the default WebLimits (4096 x 4096 = 16777216), so this text has to change together
// with those defaults.
const std::string kTooLarge = "is larger than the limit of 4096 x 4096 and 16777216 pixels";

struct Hostile {
  const char* name;
  std::string body;
  std::string error;  // a part of the error text, after "image could not be decoded: "
};

class ImageDownloadTest : public ::testing::Test {
 protected:
  // The limits are set on the backend, not on a request, so they would outlast a test. Resetting
  // them on both sides keeps a lowered cap from reaching the next test, even when an assertion
  // ends one early.
  void SetUp() override { WebBackend::setLimits(WebLimits{}); }
  void TearDown() override { WebBackend::setLimits(WebLimits{}); }

  // Serves the bytes, downloads them as an image and returns what the game logged meanwhile.
  std::vector<std::string> fetchImage(WebRequest& request, const std::string& path, const std::string& body) {
    // Each body goes out as image/png, whatever it holds, so the expected JPEG, GIF and BMP
    // results show that the format is read from the bytes.
    server.serve(path, body, "image/png");
    // Throws away lines logged earlier, so that the second drain returns only what this download
    // wrote.
    Log::drain();
    request.start(server.url(path), DownloadKind::Image);
    // EXPECT is used because an ASSERT cannot leave a function that returns a value; on a timeout
    // the test fails but goes on.
    EXPECT_TRUE(pollUntil([&] { return request.isDone(); })) << path;
    return Log::drain();
  }

  LoopbackServer server;
};

TEST_F(ImageDownloadTest, HostileImagesAreRefusedBeforeDecoding) {
  // The one-pixel cases hold just 4097 pixels, so only a side limit can refuse them. Strings with
  // zero bytes are given an explicit length, since a plain literal would end at the first zero.
  // The cuts fall inside the headers: 20 bytes of PNG hold the width but not the height, and 19
  // bytes of GIF end right after the colour table.
  const std::vector<Hostile> cases = {
      {"huge PNG", pngClaiming(100000, 100000), "PNG image of 100000 x 100000 pixels " + kTooLarge},
      {"PNG one pixel too wide", pngClaiming(4097, 1), "PNG image of 4097 x 1 pixels " + kTooLarge},
      {"PNG one pixel too high", pngClaiming(1, 4097), "PNG image of 1 x 4097 pixels " + kTooLarge},
      {"huge JPEG", jpegClaiming(60000, 60000), "JPEG image of 60000 x 60000 pixels " + kTooLarge},
      {"huge GIF screen", gifWith(kGifScreenWidth, 65535, 65535), "GIF image of 65535 x 65535 pixels " + kTooLarge},
      {"huge GIF frame", gifWith(kGifFrameWidth, 1, 40000), "GIF image of 1 x 40000 pixels " + kTooLarge},
      {"huge BMP", bmpClaiming(100000, 2), "BMP image of 100000 x 2 pixels " + kTooLarge},
      {"huge top-down BMP", bmpClaiming(4, -5000), "BMP image of 4 x 5000 pixels " + kTooLarge},
      {"PNG cut short", makePng(2, 2, 0, 0, 0).substr(0, 20), "PNG header is cut short"},
      {"PNG without IHDR", std::string("\x89PNG\r\n\x1a\n\0\0\0\0IEND\xAE\x42\x60\x82\0\0\0\0\0\0\0\0", 28),
       "PNG does not start with its IHDR chunk"},
      {"JPEG cut short", makeJpeg(4, 2, 0, 0, 0).substr(0, 30), "JPEG ends before its frame header"},
      {"JPEG without frame header", std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8), "JPEG has no frame header"},
      {"GIF cut short", gif1x1().substr(0, 10), "GIF header is cut short"},
      {"GIF without frame", gif1x1().substr(0, 19) + ";", "GIF holds no frame"},
      {"BMP cut short", makeBmp(4, 2, 0, 0, 0).substr(0, 20), "BMP header is cut short"},
      {"zero PNG", pngClaiming(0, 2), "PNG image of 0 x 2 pixels has no size"},
      {"zero JPEG", jpegClaiming(4, 0), "JPEG image of 4 x 0 pixels has no size"},
      {"zero GIF", gifWith(kGifFrameWidth, 0, 0).replace(kGifScreenWidth, 4, std::string(4, '\0')),
       "GIF image of 0 x 0 pixels has no size"},
      {"zero BMP", bmpClaiming(0, 0), "BMP image of 0 x 0 pixels has no size"},
      {"HTML", "<html>nope</html>", "image is not PNG, JPEG, GIF or BMP"},
      {"TIFF", std::string("II*\0\x08\0\0\0", 8) + std::string(64, '\0'), "image is not PNG, JPEG, GIF or BMP"},
      {"WebP", std::string("RIFF\x24\0\0\0WEBPVP8 ", 16) + std::string(32, '\0'), "image is not PNG, JPEG, GIF or BMP"},
      {"empty", "", "image is empty"},
  };
  int n = 0;
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    WebRequest image;
    const std::string path = "/hostile/" + std::to_string(++n);
    const std::vector<std::string> logged = fetchImage(image, path, c.body);
    const std::string expected = "image could not be decoded: " + c.error;
    // Only the start is compared, so an error may carry more detail after the expected part.
    EXPECT_EQ(image.error().substr(0, expected.size()), expected) << image.error();
    EXPECT_FALSE(image.pixels());
    EXPECT_EQ(image.texture().id, "");
    EXPECT_LT(image.progress(), 1.0f);
    // Comparing the whole list proves that exactly one line was logged, with the URL and the full
    // error.
    EXPECT_EQ(logged, std::vector<std::string>{server.url(path) + ": " + image.error()});
  }
}

TEST_F(ImageDownloadTest, EachKnownFormatDecodes) {
  struct Known {
    const char* name;
    std::string body;
    int width, height;
    std::vector<uint8_t> firstPixel;  // empty: lossy, not compared
  };
  const std::vector<Known> cases = {
      {"PNG", makePng(4, 2, 10, 20, 30, 40), 4, 2, {10, 20, 30, 40}},
      {"JPEG", makeJpeg(4, 2, 200, 100, 50), 4, 2, {}},
      {"BMP", makeBmp(4, 2, 9, 8, 7), 4, 2, {9, 8, 7, 255}},
      {"GIF", gif1x1(), 1, 1, {}},
  };
  int n = 0;
  for (const Known& c : cases) {
    SCOPED_TRACE(c.name);
    WebRequest image;
    const std::string path = "/known/" + std::to_string(++n);
    const std::vector<std::string> logged = fetchImage(image, path, c.body);
    ASSERT_EQ(image.error(), "");
    // ASSERT ends the test here, because the checks below read through pixels().
    ASSERT_TRUE(image.pixels());
    EXPECT_EQ(image.pixels()->width, c.width);
    EXPECT_EQ(image.pixels()->height, c.height);
    EXPECT_EQ(image.progress(), 1.0f);
    EXPECT_TRUE(logged.empty()) << logged.front();
    if (!c.firstPixel.empty()) {
      EXPECT_EQ(std::vector<uint8_t>(image.pixels()->rgba.begin(), image.pixels()->rgba.begin() + 4), c.firstPixel);
    }
  }
}

TEST_F(ImageDownloadTest, TheSizeCapsComeFromTheLimits) {
  struct Cap {
    const char* name;
    // A pointer to member lets one loop lower a different limit in each round.
    long long WebLimits::*field;
    long long value;
    std::string error;
  };
  // The 4 x 2 picture has 8 pixels, and each cap is one below what it needs: 3 for the width, 1
  // for the height, 7 for the pixels.
  for (const Cap& c : {Cap{"width", &WebLimits::maxImageWidth, 3,
                           "PNG image of 4 x 2 pixels is larger than the limit of 3 x 4096 and 16777216 pixels"},
                       Cap{"height", &WebLimits::maxImageHeight, 1,
                           "PNG image of 4 x 2 pixels is larger than the limit of 4096 x 1 and 16777216 pixels"},
                       Cap{"pixels", &WebLimits::maxImagePixels, 7,
                           "PNG image of 4 x 2 pixels is larger than the limit of 4096 x 4096 and 7 pixels"}}) {
    SCOPED_TRACE(c.name);
    // A fresh object each round puts the cap of the round before back to its default.
    WebLimits limits;
    limits.*c.field = c.value;
    WebBackend::setLimits(limits);
    WebRequest image;
    fetchImage(image, std::string("/capped/") + c.name, makePng(4, 2, 1, 1, 1));
    EXPECT_EQ(image.error(), "image could not be decoded: " + c.error);
    EXPECT_FALSE(image.pixels());
  }
  // A header right at the caps passes the check; the decoder then finds the data too short.
  WebBackend::setLimits(WebLimits{});
  WebRequest atCap;
  // 4096 x 4096 meets all three caps exactly, so this would catch a check that refuses sizes equal
  // to the limit.
  fetchImage(atCap, "/capped/at-cap", pngClaiming(4096, 4096));
  EXPECT_NE(atCap.error(), "");
  EXPECT_EQ(atCap.error().find(kTooLarge), std::string::npos) << atCap.error();
}

}  // namespace
