#pragma once

#include <cairo.h>

#include "publication/qr_matrix.h"

namespace typesetting {

// The quiet zone a reader needs around the code, in modules.
inline constexpr int kQuietModules = 4;

// The code as filled squares in a white square of side points at (x, y),
// the quiet zone included; each row's run of dark modules is one
// rectangle, so that no seam shows between them.
void DrawQr(cairo_t* cr, const publication::QrMatrix& qr, double x, double y, double side);

}  // namespace typesetting
