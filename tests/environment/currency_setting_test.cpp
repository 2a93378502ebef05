// Reading the currency setting: the texts it accepts, as CP437, and the
// settings that refuse the start, each with its message.
#include "environment/currency_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "support/scoped_environment.h"

namespace {

using environment::CurrencyFromEnvironment;
using environment::ParseCurrency;

// Gives UTF-8 settings to ParseCurrency and compares the CP437 bytes it returns, or the message of
// the std::invalid_argument it throws, with a table of each kind. CurrencyFromEnvironment is
// tested separately with TAFELINO_CURRENCY scoped, because the two treat unset differently:
// ParseCurrency gives DM for it, CurrencyFromEnvironment gives nullopt.
struct AcceptedCase {
  const char* name;
  std::optional<std::string> settingUtf8;
  std::string expectedCp437;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the bytes of the struct.
void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.name; }

class CurrencyAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(CurrencyAccepted, IsTheCp437Text) { EXPECT_EQ(ParseCurrency(GetParam().settingUtf8), GetParam().expectedCp437); }

// The result has one byte for each character: the two UTF-8 bytes of the pound sign become 9C, and
// the six of ÄÖÜ become three, so the limit of three is not one of UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Settings, CurrencyAccepted,
                         ::testing::Values(AcceptedCase{"UnsetIsMark", std::nullopt, "DM"},
                                           AcceptedCase{"Mark", "DM", "DM"}, AcceptedCase{"Euro", "EUR", "EUR"},
                                           AcceptedCase{"Franc", "Fr.", "Fr."}, AcceptedCase{"PoundSign", "£", "\x9C"},
                                           AcceptedCase{"ThreeUmlautsInSixBytes", "ÄÖÜ", "\x8E\x99\x9A"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::string settingUtf8;
  std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class CurrencyRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CurrencyRefused, NamesTheVariableAndWhatIsWrong) {
  try {
    ParseCurrency(GetParam().settingUtf8);
    // FAIL records the failure and returns from the test, so the handler below sees only what
    // ParseCurrency throws.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

constexpr const char* kControl = "TAFELINO_CURRENCY: control character, expected printable characters";

// Lengths are counted in characters: ÄÖÜÄ has eight bytes and is reported as 4. "E\tR" has a
// permitted length and is refused for the tab alone. U+009B has no place in code page 437 and gets
// that message, not the one for control characters. The lone C3 opens a two-byte sequence that
// never ends. The smiley and the house do have places in the code page, at 01 and 7F, which is why
// they are refused as control characters.
INSTANTIATE_TEST_SUITE_P(
    Settings, CurrencyRefused,
    ::testing::Values(RefusedCase{"Empty", "", "TAFELINO_CURRENCY: empty, expected 1 to 3 characters"},
                      RefusedCase{"FourLetters", "EURO", "TAFELINO_CURRENCY: 4 characters, expected 1 to 3 characters"},
                      RefusedCase{"FourUmlauts", "ÄÖÜÄ", "TAFELINO_CURRENCY: 4 characters, expected 1 to 3 characters"},
                      RefusedCase{"EuroSign", "€", "TAFELINO_CURRENCY: character not in code page 437"},
                      RefusedCase{"C1Control", "\xC2\x9B", "TAFELINO_CURRENCY: character not in code page 437"},
                      RefusedCase{"MalformedUtf8", "\xC3", "TAFELINO_CURRENCY: malformed UTF-8"},
                      RefusedCase{"Tab", "E\tR", kControl}, RefusedCase{"Escape", "\x1B[H", kControl},
                      RefusedCase{"Delete", "\x7F", kControl},
                      // Glyphs on the screen, control codes to the printer.
                      RefusedCase{"SmileyGlyph", "☺", kControl}, RefusedCase{"HouseGlyph", "⌂", kControl}),
    [](const auto& info) { return std::string(info.param.name); });

// Unset is told apart from a setting of DM (a data set with a currency of
// its own takes the place of unset), set but empty is a mistake.
TEST(CurrencyFromEnvironment, TellsUnsetFromSetAndFromEmpty) {
  {
    // The blocks end each scope before the next one begins, so the scopes for this variable do not
    // overlap.
    const testing_support::ScopedEnvironmentVariable unset("TAFELINO_CURRENCY", std::nullopt);
    EXPECT_EQ(CurrencyFromEnvironment(), std::nullopt);
  }
  {
    const testing_support::ScopedEnvironmentVariable mark("TAFELINO_CURRENCY", "DM");
    EXPECT_EQ(CurrencyFromEnvironment(), std::optional<std::string>("DM"));
  }
  {
    const testing_support::ScopedEnvironmentVariable euro("TAFELINO_CURRENCY", "EUR");
    EXPECT_EQ(CurrencyFromEnvironment(), std::optional<std::string>("EUR"));
  }
  const testing_support::ScopedEnvironmentVariable empty("TAFELINO_CURRENCY", "");
  EXPECT_THROW(CurrencyFromEnvironment(), std::invalid_argument);
}

}  // namespace
