#pragma once

// Two things measured in turn, A then B, once in every iteration of a
// benchmark: taken pair by pair, their ratio holds while the machine's
// speed drifts. Reported as the median of each and the median of the
// pairs' ratios, in the benchmark's counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench_pairs {

// The wall-clock milliseconds the call takes.
template <typename Call>
double MillisecondsOf(Call&& call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class PairedFigures {
 public:
  void Add(double a, double b) {
    a_.push_back(a);
    b_.push_back(b);
  }

  // Counters nameA and nameB (the medians) and ratioName (the median of
  // A over B, pair by pair).
  void Report(benchmark::State& state, const std::string& nameA, const std::string& nameB,
              const std::string& ratioName) const {
    if (a_.empty()) return;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a_.size(); ++i) ratios.push_back(b_[i] > 0 ? a_[i] / b_[i] : 0.0);
    state.counters[nameA] = Median(a_);
    state.counters[nameB] = Median(b_);
    state.counters[ratioName] = Median(ratios);
  }

 private:
  static double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
  }

  std::vector<double> a_;
  std::vector<double> b_;
};

}  // namespace bench_pairs
