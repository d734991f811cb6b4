// The few statistics the benchmark prints: medians and extremes of repeated
// runs.
#pragma once

#include <vector>

double Median(std::vector<double> values);
double Smallest(const std::vector<double>& values);
double Largest(const std::vector<double>& values);
