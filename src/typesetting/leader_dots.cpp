#include "typesetting/leader_dots.h"

#include <cmath>
#include <numbers>

namespace typesetting {

namespace {

constexpr double kPitchPerSize = 0.5;
constexpr double kRadiusPerSize = 0.07;

}  // namespace

void DrawLeaderDots(cairo_t* cr, double from, double to, double baseline, double size) {
  const double pitch = kPitchPerSize * size;
  const double radius = kRadiusPerSize * size;
  for (double x = std::ceil((from + pitch) / pitch) * pitch; x <= to - pitch; x += pitch) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, baseline - radius, radius, 0, 2 * std::numbers::pi);
  }
  cairo_fill(cr);
}

}  // namespace typesetting
