#include "typesetting/card_layout.h"

namespace typesetting {

namespace {

constexpr double kMillimetre = 72 / 25.4;

// The type of an A4 card, scaled down for a smaller page.
constexpr CardStyles Scaled(double scale) {
  return {
      {Family::kSerif, true, 26 * scale},  {Family::kSans, false, 9.5 * scale}, {Family::kSerif, true, 18 * scale},
      {Family::kSerif, true, 14 * scale},  {Family::kSans, true, 11.5 * scale}, {Family::kSans, false, 11.5 * scale},
      {Family::kSans, false, 9.5 * scale}, {Family::kSans, false, 7 * scale},   {Family::kSans, false, 7.5 * scale},
      {Family::kSans, false, 8 * scale},
  };
}

// A5 type is smaller by less than the page, so that the further lines stay
// above 8 points.
constexpr CardLayout kA4Card{kA4, 20 * kMillimetre, 25 * kMillimetre, Scaled(1.0)};
constexpr CardLayout kA5Card{kA5, 14 * kMillimetre, 20 * kMillimetre, Scaled(0.85)};

}  // namespace

const CardLayout& CardLayoutFor(publication::Paper paper) {
  return paper == publication::Paper::kA5 ? kA5Card : kA4Card;
}

}  // namespace typesetting
