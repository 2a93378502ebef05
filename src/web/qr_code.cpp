#include "web/qr_code.h"

#include <qrencode.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace web {

using publication::QrMatrix;

namespace {

// The white border every reader needs around the code, in modules.
constexpr int kQuietZone = 4;
constexpr int kMostPixelsPerModule = 64;

// The ECI assignment number of UTF-8.
constexpr unsigned int kUtf8Eci = 26;

struct QrInputFree {
  void operator()(QRinput* input) const { QRinput_free(input); }
};
struct QrCodeFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};

int Side(const QrMatrix& matrix) { return matrix.size + 2 * kQuietZone; }

// One subpath per run of dark modules in a row: "M5,4h3v1h-3z".
std::string DarkModulesPath(const QrMatrix& matrix) {
  std::string path;
  for (int row = 0; row < matrix.size; ++row) {
    for (int column = 0; column < matrix.size;) {
      if (!matrix.Dark(column, row)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < matrix.size && matrix.Dark(column, row)) ++column;
      const std::string run = std::to_string(column - start);
      path += "M" + std::to_string(start + kQuietZone) + "," + std::to_string(row + kQuietZone) + "h" + run + "v1h-" +
              run + "z";
    }
  }
  return path;
}

std::string SvgElement(const QrMatrix& matrix, std::string_view size) {
  const std::string side = std::to_string(Side(matrix));
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " + side + "\"" + std::string(size) +
         " shape-rendering=\"crispEdges\"><rect width=\"" + side + "\" height=\"" + side +
         "\" fill=\"#fff\"/><path fill=\"#000\" d=\"" + DarkModulesPath(matrix) + "\"/></svg>";
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A PNG chunk: length, type, data and the CRC of type and data.
void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.append(type);
  png.append(data);
  const auto* crcFrom = reinterpret_cast<const Bytef*>(png.data() + typeAt);
  AppendBigEndian(png, static_cast<std::uint32_t>(crc32(0, crcFrom, static_cast<uInt>(png.size() - typeAt))));
}

// The image's rows, each a filter byte (none) and its pixels, 1 bit each,
// white set: in a greyscale image of depth 1, 1 is white.
std::string ScanLines(const QrMatrix& matrix, int pixelsPerModule) {
  const int pixels = Side(matrix) * pixelsPerModule;
  const std::size_t rowBytes = 1 + static_cast<std::size_t>(pixels + 7) / 8;
  std::string lines;
  lines.reserve(rowBytes * static_cast<std::size_t>(pixels));
  for (int y = 0; y < pixels; ++y) {
    std::string row(rowBytes, '\0');
    for (int x = 0; x < pixels; ++x) {
      const int column = x / pixelsPerModule - kQuietZone;
      const int line = y / pixelsPerModule - kQuietZone;
      const bool inCode = column >= 0 && column < matrix.size && line >= 0 && line < matrix.size;
      if (!(inCode && matrix.Dark(column, line)))
        row[1 + static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    lines += row;
  }
  return lines;
}

std::string Deflated(const std::string& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("QR code image not compressed");
  }
  out.resize(size);
  return out;
}

}  // namespace

QrMatrix EncodeQr(std::string_view text) {
  if (text.empty()) throw std::runtime_error("QR code: no text to encode");
  errno = 0;
  const std::unique_ptr<QRinput, QrInputFree> input(QRinput_new2(0, QR_ECLEVEL_M));
  // Byte mode without an ECI header is read as Latin-1 or guessed: a text
  // beyond ASCII says that it is UTF-8, which readers then take as it is;
  // an ASCII text stays without the header that some old readers stumble on.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!input || (!ascii && QRinput_appendECIheader(input.get(), kUtf8Eci) != 0) ||
      QRinput_append(input.get(), QR_MODE_8, static_cast<int>(text.size()),
                     reinterpret_cast<const unsigned char*>(text.data())) != 0) {
    throw std::runtime_error(std::string("QR code not encoded: ") + std::strerror(errno));
  }
  const std::unique_ptr<QRcode, QrCodeFree> code(QRcode_encodeInput(input.get()));
  if (!code) {
    if (errno == ERANGE) throw std::runtime_error("QR code: the text is too long for a QR code");
    throw std::runtime_error(std::string("QR code not encoded: ") + std::strerror(errno));
  }
  QrMatrix matrix;
  matrix.size = code->width;
  const std::size_t modules = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
  matrix.dark.reserve(modules);
  // The lowest bit of each module's byte is its colour (1 dark).
  for (std::size_t i = 0; i < modules; ++i) matrix.dark.push_back((code->data[i] & 1) != 0);
  return matrix;
}

std::string QrSvg(const QrMatrix& matrix) {
  const std::string millimetres = std::to_string(Side(matrix)) + "mm";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
         SvgElement(matrix, " width=\"" + millimetres + "\" height=\"" + millimetres + "\"") + "\n";
}

std::string QrSvgElement(const QrMatrix& matrix) { return SvgElement(matrix, ""); }

std::string QrPng(const QrMatrix& matrix, int pixelsPerModule) {
  if (pixelsPerModule < 1 || pixelsPerModule > kMostPixelsPerModule) {
    throw std::invalid_argument("QR code image: pixels a module out of range");
  }
  const auto pixels = static_cast<std::uint32_t>(Side(matrix) * pixelsPerModule);
  std::string header;
  AppendBigEndian(header, pixels);
  AppendBigEndian(header, pixels);
  // Bit depth 1, colour type 0 (greyscale), deflate, adaptive filters, no interlace.
  header += std::string("\x01\x00\x00\x00\x00", 5);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", Deflated(ScanLines(matrix, pixelsPerModule)));
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace web
