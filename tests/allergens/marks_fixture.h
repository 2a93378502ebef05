#pragma once

// The data set the tests of the marks' screens work on: a program on the
// scripted machine with four items, the code lists of a new data set, and
// the marks file those lists begin.
#include <string>

#include "screen_base/main_menu_drawing.h"
#include "store/data_file_names.h"
#include "support/program_fixture.h"
#include "support/screen_text.h"

namespace allergens_tests {

using store::ItemMarks;

// A is allergen 0, C allergen 2, G allergen 6; additive 2 is in place 1.
inline constexpr std::uint16_t kGluten = 1U << 0;
inline constexpr std::uint16_t kGlutenEggMilk = (1U << 0) | (1U << 2) | (1U << 6);
inline constexpr std::uint32_t kPreservative = 1U << 1;

// The marks file's lists of a new data set, up to its item section.
inline std::string DefaultLists() {
  return testing_support::Cp(
      "Allergene\r\nA Gluten\r\nB Krebstiere\r\nC Ei\r\nD Fisch\r\nE Erdnüsse\r\nF Soja\r\nG Milch\r\n"
      "H Schalenfrüchte\r\nL Sellerie\r\nM Senf\r\nN Sesam\r\nO Sulfite\r\nP Lupinen\r\nR Weichtiere\r\n"
      "Zusatzstoffe\r\n1 mit Farbstoff\r\n2 mit Konservierungsstoff\r\n3 mit Antioxidationsmittel\r\n"
      "4 mit Geschmacksverstärker\r\n5 geschwefelt\r\n6 geschwärzt\r\n7 gewachst\r\n8 mit Phosphat\r\n"
      "9 mit Süßungsmittel\r\n10 enthält eine Phenylalaninquelle\r\n11 koffeinhaltig\r\n12 chininhaltig\r\n"
      "Speisen\r\n");
}

// Slot 1: 112 Wiener Schnitzel; slot 2: 110 Schnitzel Wiener Art; slot 3:
// 500, a text line; slot 4: 20 Salat. The main menu is on the screen.
class MarksFixture {
 public:
  MarksFixture() {
    f.PutItem(1, 112, "Wiener Schnitzel", 1, 14.5);
    f.PutItem(2, 110, "Schnitzel Wiener Art", 1, 12.5);
    f.PutItem(3, 500, "Hausgemachte Desserts", store::kTextLineGroup);
    f.PutItem(4, 20, "Salat", 2, 4.5);
    screen_base::DrawMainMenu(f.context);
  }

  std::string MarksFile() const { return f.dir.Read(std::string(store::kMarksFileName)); }
  store::MarkTable& Marks() { return f.context.tables().marks; }

  testing_support::ProgramFixture f;
  testing_support::ScriptedMachine& pc = f.pc;
  screen_base::ProgramContext& context = f.context;
};

}  // namespace allergens_tests
