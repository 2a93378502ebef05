// The QR code of the web address: its size by the text's length, the limit
// of the largest version, the SVG's path against the modules, and the PNG
// read back to the text by a real reader.
#include "web/qr_code.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <regex>
#include <stdexcept>
#include <string>

#include "support/child_process.h"
#include "support/temp_directory.h"

namespace {

using web::EncodeQr;
using publication::QrMatrix;

// In modules, on each side of the code. The SVG and PNG tests add it twice to the code's size and
// subtract it once to get from image to code coordinates.
constexpr int kQuietZone = 4;

struct SizeCase {
  std::size_t length;
  int size;  // modules a side; 17 + 4 × version
};

// Byte mode at level M: version 1 holds 14 bytes, 2 holds 26, 40 holds 2331.
class QrSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(QrSizes, TheSmallestVersionThatHoldsTheText) {
  // Small letters are not in the alphanumeric set of QR codes, so the text goes in byte mode, one
  // byte a letter. Capitals would pack tighter and move the limits.
  EXPECT_EQ(EncodeQr(std::string(GetParam().length, 'a')).size, GetParam().size);
}

// The lengths sit on both sides of a limit: 14 still fits 21 modules, 15 needs 25; 26 fits 25, 27
// needs 29. The last fills version 40, 17 + 4 × 40 = 177.
INSTANTIATE_TEST_SUITE_P(QrCode, QrSizes,
                         testing::Values(SizeCase{14, 21}, SizeCase{15, 25}, SizeCase{26, 25}, SizeCase{27, 29},
                                         SizeCase{2331, 177}));

TEST(QrCode, ATextTooLongOrEmptyIsRefused) {
  // One byte more than version 40 holds at this level.
  EXPECT_THROW(EncodeQr(std::string(2332, 'a')), std::runtime_error);
  EXPECT_THROW(EncodeQr(""), std::runtime_error);
}

TEST(QrCode, TheMatrixHasTheFinderPatterns) {
  const QrMatrix qr = EncodeQr("https://example.org/");
  ASSERT_EQ(qr.dark.size(), static_cast<std::size_t>(qr.size * qr.size));
  // Each corner but the bottom right: a dark 7×7 ring around a light ring
  // around a dark 3×3 centre.
  for (const auto& [left, top] : {std::pair{0, 0}, {qr.size - 7, 0}, {0, qr.size - 7}}) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 7; ++x) {
        // The distance to the nearest edge of the 7×7 square: 0 on the outer ring, 1 on the light
        // one, 2 or 3 in the centre. At x = 1, y = 3 it is 1, so that module must be light.
        const int ring = std::min(std::min(x, y), std::min(6 - x, 6 - y));
        EXPECT_EQ(qr.Dark(left + x, top + y), ring != 1) << left << "," << top << " +" << x << "," << y;
      }
    }
  }
}

// The modules the SVG's path draws, from its runs "M x,y h n v1 h-n z".
QrMatrix DrawnModules(const std::string& svg, int side) {
  // The side includes the quiet zone, so the result is in the SVG's coordinates and a module drawn
  // in that zone shows up too.
  QrMatrix drawn{side, std::vector<bool>(static_cast<std::size_t>(side * side), false)};
  const std::regex run("M(\\d+),(\\d+)h(\\d+)v1h-(\\d+)z");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), run); it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]), length = std::stoi((*it)[3]);
    // The way back must be as long as the way out, or the closed run would not be a rectangle one
    // module high.
    EXPECT_EQ((*it)[3], (*it)[4]);
    for (int i = 0; i < length; ++i) drawn.dark[static_cast<std::size_t>(y * side + x + i)] = true;
  }
  return drawn;
}

TEST(QrCode, TheSvgDrawsExactlyTheDarkModulesInsideTheQuietZone) {
  const QrMatrix qr = EncodeQr("https://gasthof.example/karte");
  const int side = qr.size + 2 * kQuietZone;
  const std::string svg = web::QrSvg(qr);
  EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(side) + " " + std::to_string(side) + "\""), std::string::npos);
  EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
  // With no path at all both searches return npos and agree; the comparison of the modules below
  // then fails instead.
  EXPECT_EQ(svg.find("<path"), svg.rfind("<path")) << "one path";
  const QrMatrix drawn = DrawnModules(svg, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool inCode = x >= kQuietZone && y >= kQuietZone && x < side - kQuietZone && y < side - kQuietZone;
      // inCode is tested first, so Dark is not asked for coordinates outside the code.
      EXPECT_EQ(drawn.Dark(x, y), inCode && qr.Dark(x - kQuietZone, y - kQuietZone)) << x << "," << y;
    }
  }

  testing_support::TempDirectory directory;
  directory.Write("qr.svg", svg);
  const auto lint = testing_support::RunChild("xmllint", {"--noout", (directory / "qr.svg").string()});
  EXPECT_EQ(lint.exitCode, 0) << lint.err;
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Without the cast a byte from 0x80 up could be negative and its sign bits would overwrite the
  // higher bytes. The bytes 00 00 01 2C give 300.
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct Png {
  std::uint32_t width = 0, height = 0;
  std::string ihdr, pixels;  // IHDR's data; the inflated scan lines
};

// The chunks of a PNG, each CRC checked, and its image inflated.
Png ReadPng(const std::string& png) {
  Png image;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string idat;
  std::size_t at = 8;
  std::string type;
  // A chunk without data takes 12 bytes: length, type and CRC of four each. Requiring that many
  // keeps the reads of length and type inside the string.
  while (at + 12 <= png.size() && type != "IEND") {
    const std::uint32_t length = BigEndian(png, at);
    type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    // A PNG's CRC covers the type and the data but not the length field, hence the start at + 4
    // and the four bytes more.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    EXPECT_EQ(BigEndian(png, at + 8 + length), crc) << type;
    if (type == "IHDR") image.ihdr = data;
    // The image data may be split over several IDAT chunks that form one zlib stream, so they are
    // joined before inflating.
    if (type == "IDAT") idat += data;
    at += 12 + length;
  }
  EXPECT_EQ(type, "IEND");
  EXPECT_EQ(at, png.size());
  image.width = BigEndian(image.ihdr, 0);
  image.height = BigEndian(image.ihdr, 4);
  // Room for a filter byte and the pixels, rounded up, in each row: 99 pixels need 1 + 13 bytes,
  // and 99 / 8 + 2 is 14. uncompress puts the true size into size, and the second resize trims to
  // it.
  uLongf size = (image.width / 8 + 2) * image.height;
  image.pixels.resize(size);
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(image.pixels.data()), &size,
                       reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())),
            Z_OK);
  image.pixels.resize(size);
  return image;
}

TEST(QrCode, ThePngIsOneBitGreyWithEachModuleSquareAndTheQuietZoneWhite) {
  const QrMatrix qr = EncodeQr("https://gasthof.example/");
  constexpr int kPixels = 3;
  const Png image = ReadPng(web::QrPng(qr, kPixels));
  const auto side = static_cast<std::uint32_t>((qr.size + 2 * kQuietZone) * kPixels);
  EXPECT_EQ(image.width, side);
  EXPECT_EQ(image.height, side);
  // After width and height come depth, colour type, compression, filter and interlace. The length
  // 5 is given because the string holds zero bytes.
  EXPECT_EQ(image.ihdr.substr(8), std::string("\x01\x00\x00\x00\x00", 5)) << "depth 1, grey";
  const std::size_t rowBytes = 1 + (side + 7) / 8;
  ASSERT_EQ(image.pixels.size(), rowBytes * side);
  for (std::uint32_t y = 0; y < side; ++y) {
    // Filter 0 leaves the row's bytes as the plain pixels; the loop below undoes no other filter.
    ASSERT_EQ(image.pixels[y * rowBytes], '\0') << "filter of row " << y;
    for (std::uint32_t x = 0; x < side; ++x) {
      // The leftmost pixel is the highest bit, and a set bit is white. Pixel 10 is in byte 1 after
      // the filter byte, shifted down by 5.
      const bool white = (static_cast<unsigned char>(image.pixels[y * rowBytes + 1 + x / 8]) >> (7 - x % 8) & 1) != 0;
      // Dividing before subtracting keeps the rounding right left of the code: x = 11 gives 3 - 4
      // = -1, x = 12 gives 0.
      const int column = static_cast<int>(x) / kPixels - kQuietZone, row = static_cast<int>(y) / kPixels - kQuietZone;
      const bool inCode = column >= 0 && row >= 0 && column < qr.size && row < qr.size;
      ASSERT_EQ(white, !(inCode && qr.Dark(column, row))) << x << "," << y;
    }
  }
}

TEST(QrCode, APngOfBadPixelsAModuleIsRefused) {
  const QrMatrix qr = EncodeQr("x");
  EXPECT_THROW(web::QrPng(qr, 0), std::invalid_argument);
  EXPECT_THROW(web::QrPng(qr, 65), std::invalid_argument);
}

// A reader of QR codes gives the text back from the PNG, UTF-8 included.
class QrRead : public testing::TestWithParam<std::string> {};

TEST_P(QrRead, ZbarReadsThePngBackToTheText) {
  testing_support::TempDirectory directory;
  directory.Write("qr.png", web::QrPng(EncodeQr(GetParam()), 4));
  const auto read = testing_support::RunChild("zbarimg", {"--quiet", "--raw", (directory / "qr.png").string()});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  // With --raw zbarimg prints the text without naming the code's type, followed by a line end.
  EXPECT_EQ(read.out, GetParam() + "\n");
}

INSTANTIATE_TEST_SUITE_P(QrCode, QrRead,
                         testing::Values("https://gasthof-linde.example/karte/",
                                         "https://xn--gasthaus-mller-wob.example/speisekarte?tisch=12&lang=de",
                                         "https://example.org/" + std::string(300, 'k'),
                                         "https://gasthof.example/grünkohl-und-spätzle"));

}  // namespace
