// Prices as German text for the outputs that are not ESC/P: a decimal comma,
// points between thousands, the euro sign in UTF-8.
#include "base/price_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The two strings differ in encoding: the currency goes in as CP437, where byte 0x9c is the pound
// sign, and the result is compared as UTF-8.
struct PriceTextCase {
  const char* name;
  double price;
  std::string currency;  // CP437
  std::string text;      // UTF-8
};

class GermanPrice : public testing::TestWithParam<PriceTextCase> {};

TEST_P(GermanPrice, IsTheAmountWithItsCurrency) {
  EXPECT_EQ(base::GermanPriceUtf8(GetParam().price, GetParam().currency), GetParam().text);
}

// EUR turns into the euro sign, while DM stays as written. Zero with a minus sign must print as
// 0,00 without it, yet -1234.05 keeps its sign in front of the grouped digits. 999.99 is the
// largest amount without a point between thousands.
INSTANTIATE_TEST_SUITE_P(Cases, GermanPrice,
                         testing::Values(PriceTextCase{"Euro", 6.5, "EUR", "6,50 €"},
                                         PriceTextCase{"Zero", 0.0, "EUR", "0,00 €"},
                                         PriceTextCase{"NegativeZero", -0.0, "EUR", "0,00 €"},
                                         PriceTextCase{"Largest", 999.99, "EUR", "999,99 €"},
                                         PriceTextCase{"Thousands", 1234.5, "EUR", "1.234,50 €"},
                                         PriceTextCase{"Millions", 1234567.0, "EUR", "1.234.567,00 €"},
                                         PriceTextCase{"Negative", -1234.05, "EUR", "-1.234,05 €"},
                                         PriceTextCase{"Mark", 12.5, "DM", "12,50 DM"},
                                         PriceTextCase{"PoundSignFromCp437", 3.0, "\x9c", "3,00 £"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
