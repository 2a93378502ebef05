/*
 * Paints a QR code on a cairo page: first the white square, then the dark runs, gathered in one
 * path and filled together.
 */
#include "typesetting/qr_drawing.h"

namespace typesetting {

void DrawQr(cairo_t* cr, const publication::QrMatrix& qr, double x, double y, double side) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x, y, side, side);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // A code of 25 modules on a side of 99 points gives 99 / 33 = 3 points a module.
  const double module = side / (qr.size + 2 * kQuietModules);
  const double left = x + kQuietModules * module;
  const double top = y + kQuietModules * module;
  for (int row = 0; row < qr.size; ++row) {
    for (int column = 0; column < qr.size;) {
      if (!qr.Dark(column, row)) {
        ++column;
        continue;
      }
      const int begin = column;
      while (column < qr.size && qr.Dark(column, row)) ++column;
      cairo_rectangle(cr, left + begin * module, top + row * module, (column - begin) * module, module);
    }
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace typesetting
