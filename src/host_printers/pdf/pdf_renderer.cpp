/*
 * Turns laid-out pages into PDF pages with cairo, using faces looked up through pango. The fonts
 * load when the renderer is built, but the cairo surface opens with the first page, so a renderer
 * without pages writes nothing. Each page is cut into runs of one font on one line, the runs go
 * out as positioned glyphs with their text, and the underlines follow as filled rectangles. Cairo
 * hands the finished bytes to the sink, and a refusal stays in cairo's status until Check turns it
 * into an exception. Add the pages first, then call Finish once.
 */
#include "host_printers/pdf/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/cp437.h"

namespace host_printers::pdf {

namespace {

constexpr double kPageWidth = 595.276;  // A4 in points
constexpr double kPageHeight = 841.890;
constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
constexpr double kLineHeight = 72.0 / kLinesPerInch;
// One unit is 72 / 120 = 0.6 points, so a line of 960 units is 576 points wide and the left margin
// is (595.276 - 576) / 2 = 9.638 points.
constexpr double kLeft = (kPageWidth - kLineWidth * kPointsPerUnit) / 2;
// 66 lines of 12 points make 792, which leaves (841.890 - 792) / 2 = 24.945 points above the first
// line.
constexpr double kTop = (kPageHeight - kLinesPerPage * kLineHeight) / 2;
constexpr double kUnderlineBelowBaseline = 1.6;
constexpr double kUnderlineThickness = 0.6;

constexpr const char* kFamily = "DejaVu Sans Mono";
// Regular, bold, oblique, bold oblique: the index is bold + 2 * italic.
constexpr std::array<const char*, 4> kFaceNames = {"DejaVu Sans Mono", "DejaVu Sans Mono Bold",
                                                   "DejaVu Sans Mono Oblique", "DejaVu Sans Mono Bold Oblique"};

int FaceIndex(const PrintedChar& c) { return (c.bold ? 1 : 0) + (c.italic ? 2 : 0); }

// The font face pango finds for a name, with a check that fontconfig gave
// the family asked for and not a stand-in.
cairo_font_face_t* LoadFace(PangoFontMap* map, PangoContext* context, const char* name) {
  PangoFontDescription* description = pango_font_description_from_string(name);
  PangoFont* font = pango_font_map_load_font(map, context, description);
  pango_font_description_free(description);
  // The description is already freed here, so nothing is left to release before the throw.
  if (font == nullptr) throw MissingFont(name);
  PangoFontDescription* found = pango_font_describe(font);
  // Pango normally answers with a substitute rather than null when a family is missing, so a font
  // that was found proves nothing until its family is compared.
  const bool right = std::string_view(pango_font_description_get_family(found)) == kFamily;
  pango_font_description_free(found);
  cairo_font_face_t* face = nullptr;
  if (right) {
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    // The scaled font belongs to the pango font, so the face needs its own reference to outlive
    // the unref below. The caller owns that reference.
    if (scaled != nullptr) face = cairo_font_face_reference(cairo_scaled_font_get_font_face(scaled));
  }
  g_object_unref(font);
  if (face == nullptr) throw MissingFont(name);
  return face;
}

// The four faces, their glyphs by code point and the scaled fonts of the
// cell sizes in use.
class Fonts {
 public:
  Fonts() {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    try {
      for (std::size_t i = 0; i < kFaceNames.size(); ++i) faces_[i] = LoadFace(map, context, kFaceNames[i]);
    } catch (...) {
      // A constructor that throws gets no destructor call, so the faces loaded before the failure
      // are released here. The entries not yet reached are still null and are skipped.
      Release();
      g_object_unref(context);
      g_object_unref(map);
      throw;
    }
    g_object_unref(context);
    g_object_unref(map);
    options_ = cairo_font_options_create();
    // Metric hinting would round the advance to whole device units. MeasureEm works at an em of
    // one unit, where such rounding would ruin the result, so the options must be set before it
    // runs.
    cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
    MeasureEm();
  }
  ~Fonts() { Release(); }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font of a character's face, stretched to its cell.
  cairo_scaled_font_t* ScaledFor(const PrintedChar& c) {
    // The cache owns the fonts: callers use the pointer while this object lives and must not
    // destroy it.
    const auto key = std::make_tuple(FaceIndex(c), c.width, c.doubleHeight);
    auto found = scaled_.find(key);
    if (found != scaled_.end()) return found->second;
    cairo_matrix_t matrix;
    // Across, the em shrinks or grows with the cell: a condensed cell of 7 units gives 7/12 of the
    // pica width, a doubled pica cell of 24 gives twice it. Down, only double height changes the
    // scale.
    cairo_matrix_init_scale(&matrix, emSize_ * c.width / kPicaWidth, emSize_ * (c.doubleHeight ? 2 : 1));
    return scaled_.emplace(key, Create(faces_[FaceIndex(c)], matrix)).first->second;
  }

  // Looks up a character's glyph index once per face. The index doesn't depend on the scaling, so
  // the cell size is left out of the key. A character that fails to convert, or that gives more
  // than one glyph, is remembered as index 0, the font's missing-glyph sign.
  unsigned long Glyph(cairo_scaled_font_t* font, int face, char32_t codePoint) {
    auto& glyphs = glyphs_[face];
    auto found = glyphs.find(codePoint);
    if (found != glyphs.end()) return found->second;
    std::string utf8;
    base::AppendUtf8(utf8, codePoint);
    cairo_glyph_t* converted = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &converted, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1) {
      index = converted[0].index;
    }
    cairo_glyph_free(converted);
    return glyphs.emplace(codePoint, index).first->second;
  }

  // The baseline below the top of a line: the line shared between ascent
  // and descent as the font shares them.
  double BaselineOffset() const { return baselineOffset_; }

 private:
  cairo_scaled_font_t* Create(cairo_font_face_t* face, const cairo_matrix_t& matrix) const {
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &matrix, &identity, options_);
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
      cairo_scaled_font_destroy(font);
      throw std::runtime_error("font could not be scaled");
    }
    return font;
  }

  // The em size whose advance is one pica cell.
  void MeasureEm() {
    cairo_matrix_t unit;
    cairo_matrix_init_identity(&unit);
    cairo_scaled_font_t* font = Create(faces_[0], unit);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font, &extents);
    cairo_scaled_font_destroy(font);
    emSize_ = kPicaWidth * kPointsPerUnit / extents.max_x_advance;
    baselineOffset_ = kLineHeight * extents.ascent / (extents.ascent + extents.descent);
  }

  // Serves the destructor and a constructor that failed part way, so it must cope with faces and
  // options that were not yet made.
  void Release() {
    for (auto& [key, font] : scaled_) cairo_scaled_font_destroy(font);
    scaled_.clear();
    for (cairo_font_face_t*& face : faces_) {
      if (face != nullptr) cairo_font_face_destroy(face);
      face = nullptr;
    }
    if (options_ != nullptr) cairo_font_options_destroy(options_);
    options_ = nullptr;
  }

  std::array<cairo_font_face_t*, 4> faces_{};
  // Indexed by FaceIndex, since the same character can have another glyph index in each face.
  std::array<std::unordered_map<char32_t, unsigned long>, 4> glyphs_;
  std::map<std::tuple<int, int, bool>, cairo_scaled_font_t*> scaled_;
  cairo_font_options_t* options_ = nullptr;
  double emSize_ = 0;
  double baselineOffset_ = 0;
};

double Baseline(const Fonts& fonts, int line) { return kTop + line * kLineHeight + fonts.BaselineOffset(); }

// Underlining is not compared because it is drawn separately, and neither is the position, because
// each glyph carries its own.
bool SameRun(const PrintedChar& a, const PrintedChar& b) {
  return a.line == b.line && FaceIndex(a) == FaceIndex(b) && a.width == b.width && a.doubleHeight == b.doubleHeight;
}

// Two characters of one word with extra space between its letters: a
// reader that finds words by the gaps between glyphs takes that space for
// gaps, so such a word is one cluster of glyphs, which the PDF gives its
// text as a whole.
bool InOneSpacedWord(const PrintedChar& a, const PrintedChar& b) {
  // Both must have extra space and the second must start exactly where the first one's advance
  // ends: with width 12 and advance 15, characters at 0 and 15 belong together, those at 0 and 30
  // do not.
  return a.advance > a.width && b.advance > b.width && a.x + a.advance == b.x;
}

}  // namespace

MissingFont::MissingFont(const std::string& face)
    : std::runtime_error("font not found: " + face + " (package " + std::string(kFontPackage) + ")") {}

// The cairo side of the renderer, kept out of the header. Building it loads the fonts, so
// MissingFont comes from the PdfRenderer constructor and not from the first page.
struct PdfRenderer::Document {
  Document(ByteSink byteSink, std::string documentTitle) : sink(std::move(byteSink)), title(std::move(documentTitle)) {}
  ~Document() {
    if (cr != nullptr) cairo_destroy(cr);
    // Destroying a surface that was not finished makes cairo finish it, which can still call the
    // sink. The members are alive until this body ends, but whatever the sink refers to must live
    // that long too.
    if (surface != nullptr) cairo_surface_destroy(surface);
  }

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* document = static_cast<Document*>(closure);
    if (!document->sink(std::string_view(reinterpret_cast<const char*>(data), length))) {
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  void Open() {
    // Cairo keeps this object's address as the closure for Write, so the Document must stay where
    // it is while the surface exists.
    surface = cairo_pdf_surface_create_for_stream(&Document::Write, this, kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tafelino");
    cr = cairo_create(surface);
    Check();
  }

  // Cairo reports errors by a status that stays set on the context or the surface, so one check
  // after a batch of calls catches a failure in any of them.
  void Check() const {
    cairo_status_t status = cairo_status(cr);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(std::string("PDF not written: ") + cairo_status_to_string(status));
    }
  }

  // Consecutive characters on one line in one font go out as one piece of
  // text, each glyph at its own place.
  void DrawText(const PrintedPage& page) {
    const std::vector<PrintedChar>& chars = page.chars;
    for (std::size_t begin = 0; begin < chars.size();) {
      // A run has at least one character, so the loop moves on even when no neighbour matches.
      std::size_t end = begin + 1;
      while (end < chars.size() && SameRun(chars[begin], chars[end])) ++end;
      DrawRun(chars, begin, end);
      begin = end;
    }
  }

  void DrawRun(const std::vector<PrintedChar>& chars, std::size_t begin, std::size_t end) {
    const PrintedChar& first = chars[begin];
    cairo_scaled_font_t* font = fonts.ScaledFor(first);
    const double baseline = Baseline(fonts, first.line);
    glyphs.clear();
    clusters.clear();
    utf8.clear();
    const PrintedChar* previous = nullptr;
    for (std::size_t i = begin; i < end; ++i) {
      const PrintedChar& c = chars[i];
      if (c.codePoint == U' ') {  // a gap is enough for every reader
        // Forgetting the previous character keeps the words on both sides of a space in separate
        // clusters.
        previous = nullptr;
        continue;
      }
      const std::size_t before = utf8.size();
      base::AppendUtf8(utf8, c.codePoint);
      glyphs.push_back({fonts.Glyph(font, FaceIndex(c), c.codePoint), kLeft + c.x * kPointsPerUnit, baseline});
      const int bytes = static_cast<int>(utf8.size() - before);
      // Three spaced ASCII letters become one cluster of 3 bytes and 3 glyphs; without extra space
      // they become three clusters of 1 and 1. The clusters must add up to exactly the bytes and
      // glyphs handed over, or cairo rejects the text.
      if (previous != nullptr && InOneSpacedWord(*previous, c)) {
        clusters.back().num_bytes += bytes;
        ++clusters.back().num_glyphs;
      } else {
        clusters.push_back({bytes, 1});
      }
      previous = &c;
    }
    // A run of spaces alone has nothing to show.
    if (glyphs.empty()) return;
    cairo_set_scaled_font(cr, font);
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                           cairo_text_cluster_flags_t{});
  }

  // Underlined characters that touch make one stroke.
  void DrawUnderlines(const PrintedPage& page) {
    // The open stroke grows while the next underlined cell starts where it ends. Cells at 0, 12
    // and 24 with advance 12 give one stroke from 0 to 36; a cell without underline leaves a gap
    // in x, which ends the stroke.
    bool open = false;
    int line = 0;
    int from = 0;
    int to = 0;
    for (const PrintedChar& c : page.chars) {
      if (!c.underline) continue;
      if (open && c.line == line && c.x == to) {
        to += c.advance;
        continue;
      }
      if (open) Underline(line, from, to);
      open = true;
      line = c.line;
      from = c.x;
      to = c.x + c.advance;
    }
    if (open) Underline(line, from, to);
    // Underline only adds rectangles to the path; this paints them all at once.
    cairo_fill(cr);
  }

  void Underline(int line, int from, int to) {
    cairo_rectangle(cr, kLeft + from * kPointsPerUnit, Baseline(fonts, line) + kUnderlineBelowBaseline,
                    (to - from) * kPointsPerUnit, kUnderlineThickness);
  }

  ByteSink sink;
  std::string title;
  Fonts fonts;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int pages = 0;
  // Working buffers of DrawRun, kept between runs to reuse their memory and cleared at the start
  // of each.
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string utf8;
};

PdfRenderer::PdfRenderer(ByteSink sink, std::string title)
    : document_(std::make_unique<Document>(std::move(sink), std::move(title))) {}

// Defined here because the unique_ptr needs the complete Document to delete it.
PdfRenderer::~PdfRenderer() = default;

void PdfRenderer::AddPage(const PrintedPage& page) {
  Document& d = *document_;
  if (d.surface == nullptr) d.Open();
  cairo_set_source_rgb(d.cr, 0, 0, 0);
  d.DrawText(page);
  d.DrawUnderlines(page);
  cairo_show_page(d.cr);
  ++d.pages;
  d.Check();
}

void PdfRenderer::Finish() {
  Document& d = *document_;
  if (d.surface == nullptr) return;
  // Writes out what cairo still holds, so the sink can refuse bytes even now. A finished surface
  // takes no more drawing, so no page may follow.
  cairo_surface_finish(d.surface);
  d.Check();
}

int PdfRenderer::Pages() const { return document_->pages; }

}  // namespace host_printers::pdf
