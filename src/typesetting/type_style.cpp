/*
 * Turns a TypeStyle into pango's font description and checks that pango really finds the family
 * asked for.
 */
#include "typesetting/type_style.h"

#include <stdexcept>
#include <string_view>

namespace typesetting {

namespace {

constexpr std::string_view kFontPackage = "fonts-dejavu-core";

}  // namespace

const char* FamilyName(Family family) { return family == Family::kSerif ? "DejaVu Serif" : "DejaVu Sans"; }

FontDescription Describe(const TypeStyle& style) {
  FontDescription description(pango_font_description_new());
  // The static variant keeps the pointer without copying, which suits FamilyName's string
  // literals.
  pango_font_description_set_family_static(description.get(), FamilyName(style.family));
  pango_font_description_set_weight(description.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // Pango counts sizes in 1024ths of a point: 7.5 points become 7680.
  pango_font_description_set_size(description.get(), static_cast<int>(style.size * PANGO_SCALE));
  return description;
}

void RequireFace(PangoContext* context, const TypeStyle& style) {
  const FontDescription wanted = Describe(style);
  // Pango answers with the nearest font it has, so a font alone proves nothing; its family name
  // must be compared with the one wanted.
  PangoFont* font = pango_context_load_font(context, wanted.get());
  bool right = false;
  if (font != nullptr) {
    const FontDescription found(pango_font_describe(font));
    const char* family = pango_font_description_get_family(found.get());
    right = family != nullptr && std::string_view(family) == FamilyName(style.family);
    g_object_unref(font);
  }
  if (!right) {
    throw std::runtime_error("font not found: " + std::string(FamilyName(style.family)) + (style.bold ? " Bold" : "") +
                             " (package " + std::string(kFontPackage) + ")");
  }
}

}  // namespace typesetting
