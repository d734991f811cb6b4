// Order statistics over a run's figures; an empty set reads as 0.
#include "bench/stats.h"

#include <algorithm>

// Takes a copy because sorting reorders it; the caller's figures keep their run order.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  // For 4, 1, 3, 2 the middle is 2, so sorted values 2 and 3 give 2.5.
  return (values[middle - 1] + values[middle]) / 2;
}

double Smallest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double Largest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}
