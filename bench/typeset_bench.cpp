// A typeset card of 30 dishes (a heading for every ten, two further lines
// and codes for each) written as a PDF file, against the same strings set
// with plain pango and cairo: one layout per string in the same faces and
// sizes, drawn down an A4 page into a PDF file, without measuring, leaders,
// page breaks or the safe replacement of the file. Both write into the same
// scratch directory (TMPDIR); reported as the median of each and of their
// ratio, pair by pair.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "paired_figures.h"
#include "print_bench_support.h"
#include "publication/house.h"
#include "publication/menu_document.h"
#include "typesetting/typeset_card.h"

namespace {

using publication::MenuEntry;

constexpr int kDishes = 30;

const publication::House& House() {
  static const publication::House house{"Gasthaus zur Linde",
                                        {"Hauptstraße 1", "12345 Lindendorf", "Telefon 01234 5678"},
                                        "Alle Preise in Euro inkl. MwSt. und Bedienung",
                                        "",
                                        publication::Paper::kA4};
  return house;
}

const publication::MenuCard& Card() {
  static const publication::MenuCard card = [] {
    publication::MenuCard built{1, "Speisekarte", {}, {"A Gluten", "C Ei", "G Milch", "2 mit Konservierungsstoff"}};
    for (int i = 1; i <= kDishes; ++i) {
      if (i % 10 == 1) built.entries.push_back({MenuEntry::Kind::kHeading, "Gruppe " + std::to_string(i / 10 + 1)});
      built.entries.push_back({MenuEntry::Kind::kDish,
                               "Schweinebraten nach Art des Hauses " + std::to_string(i),
                               {"mit Rotkohl und Semmelknödeln", "dazu ein kleiner Beilagensalat"},
                               std::to_string(10 + i) + ",50 €",
                               "A,C,G,2"});
    }
    return built;
  }();
  return card;
}

// A string and the face it is set in, as a plain program would give pango.
struct PlainString {
  std::string text;
  const char* font;
};

std::vector<PlainString> PlainStrings() {
  const publication::House& house = House();
  const publication::MenuCard& card = Card();
  std::vector<PlainString> strings{{house.name, "DejaVu Serif Bold 26"}};
  for (const std::string& line : house.address) strings.push_back({line, "DejaVu Sans 9.5"});
  strings.push_back({card.title, "DejaVu Serif Bold 18"});
  for (const MenuEntry& entry : card.entries) {
    if (entry.kind == MenuEntry::Kind::kHeading) {
      strings.push_back({entry.name, "DejaVu Serif Bold 14"});
      continue;
    }
    strings.push_back({entry.name, "DejaVu Sans Bold 11.5"});
    strings.push_back({entry.codes, "DejaVu Sans 7"});
    strings.push_back({entry.price, "DejaVu Sans 11.5"});
    for (const std::string& line : entry.lines) strings.push_back({line, "DejaVu Sans 9.5"});
  }
  std::string legend;
  for (const std::string& explanation : card.legend) legend += (legend.empty() ? "" : ", ") + explanation;
  strings.push_back({legend, "DejaVu Sans 7.5"});
  strings.push_back({house.footer, "DejaVu Sans 8"});
  return strings;
}

// The floor: each string in a layout of its own, one below the other,
// a new page when the page is full.
void WritePlain(const std::vector<PlainString>& strings, const std::string& path) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.276, 841.890);
  cairo_t* cr = cairo_create(surface);
  double y = 57;
  for (const PlainString& string : strings) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(string.font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, string.text.data(), static_cast<int>(string.text.size()));
    cairo_move_to(cr, 57, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    y += 14;
    if (y > 785) {
      cairo_show_page(cr);
      y = 57;
    }
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("plain PDF not written");
  cairo_surface_destroy(surface);
}

void BM_TypesetCardAgainstPlainPangoCairo(benchmark::State& state) {
  const std::filesystem::path directory = print_bench::MakeScratchDirectory();
  const std::string typeset = (directory / "typeset.pdf").string();
  const std::string plain = (directory / "plain.pdf").string();
  const std::vector<PlainString> strings = PlainStrings();
  bench_pairs::PairedFigures figures;
  for (auto _ : state) {
    const double a =
        bench_pairs::MillisecondsOf([&] { typesetting::WriteTypesetCard(House(), Card(), nullptr, typeset); });
    const double b = bench_pairs::MillisecondsOf([&] { WritePlain(strings, plain); });
    figures.Add(a, b);
  }
  figures.Report(state, "typeset_ms", "plain_ms", "typeset_over_plain");
  state.counters["typeset_bytes"] = static_cast<double>(std::filesystem::file_size(typeset));
  state.counters["plain_bytes"] = static_cast<double>(std::filesystem::file_size(plain));
  std::filesystem::remove_all(directory);
}

BENCHMARK(BM_TypesetCardAgainstPlainPangoCairo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
