#include "typesetting/leader_dots.h"

#include <cmath>

namespace typesetting {

namespace {

constexpr double kPitchPerSize = 0.5;
constexpr double kRadiusPerSize = 0.07;

}  // namespace

// One stroke for the whole leader: dashes of no length with round caps are
// round dots, one for each pitch.
void DrawLeaderDots(cairo_t* cr, double from, double to, double baseline, double size) {
  const double pitch = kPitchPerSize * size;
  const double radius = kRadiusPerSize * size;
  const double first = std::ceil((from + pitch) / pitch) * pitch;
  const double last = std::floor((to - pitch) / pitch) * pitch;
  if (last < first) return;
  const double dashes[] = {0, pitch};
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2 * radius);
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, first, baseline - radius);
  // A little beyond the last dot, so that rounding cannot lose it.
  cairo_line_to(cr, last + pitch / 2, baseline - radius);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace typesetting
