#pragma once

#include <pango/pango.h>

#include <memory>
#include <string>

namespace typesetting {

// The two proportional families of fonts-dejavu-core, each in its Book and
// Bold faces: the only faces a typeset page uses.
enum class Family { kSans, kSerif };

struct TypeStyle {
  Family family = Family::kSans;
  bool bold = false;
  double size = 10;  // points
};

const char* FamilyName(Family family);

struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

FontDescription Describe(const TypeStyle& style);

// Throws std::runtime_error naming the face and its package when fontconfig
// gives pango a stand-in for the family of a style, so that no page is set
// in a font the layout was not made for.
void RequireFace(PangoContext* context, const TypeStyle& style);

}  // namespace typesetting
