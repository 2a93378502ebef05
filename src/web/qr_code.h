#pragma once

#include <string>
#include <string_view>

#include "publication/qr_matrix.h"

namespace web {

// The QR code of a text (the web menu's address, UTF-8) in byte mode, with
// the ECI header of UTF-8 for a text beyond ASCII, at error correction
// level M, in the smallest version that holds it. Throws
// std::runtime_error for an empty text and one too long for any version.
publication::QrMatrix EncodeQr(std::string_view text);

// The code as a standalone SVG file: one path of the dark modules on a
// white square with the 4-module quiet zone, 1 mm a module when printed.
std::string QrSvg(const publication::QrMatrix& matrix);
// The same drawing as an <svg> element alone, sized by the page that holds
// it, for a page that shows the code inline.
std::string QrSvgElement(const publication::QrMatrix& matrix);

// The code as a 1-bit greyscale PNG file with the quiet zone, each module
// pixelsPerModule pixels square. Throws std::invalid_argument for fewer
// than 1 or more than 64 pixels a module.
std::string QrPng(const publication::QrMatrix& matrix, int pixelsPerModule);

}  // namespace web
