#pragma once

#include <cairo.h>

namespace typesetting {

// A dot leader from the end of a name to its price: round dots sitting on
// the baseline, drawn as shapes and not as text, so that the PDF's text
// line holds the name and the price alone. The dots stand on a grid from
// the page's left edge, so that the leaders of lines below each other line
// up; a dot comes no nearer than one pitch to either end.
// size: the points of the line's type, which the dots are scaled to.
void DrawLeaderDots(cairo_t* cr, double from, double to, double baseline, double size);

}  // namespace typesetting
