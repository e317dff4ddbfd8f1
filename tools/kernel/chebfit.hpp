// Chebyshev series for one SPK type 2 record: a least-squares fit that matches
// position and rate exactly at both ends, so neighbouring records meet.
#pragma once

#include <array>
#include <vector>

namespace vk::kernel {

using Vec3 = std::array<double, 3>;

struct FitSample {
  double tau;  // normalised time in [-1, 1]
  Vec3 p;
};

// Value and derivative with respect to tau at one end of the record.
struct EndState {
  Vec3 p, dp;
};

// Coefficients of degree 0..n-1 for X, then Y, then Z (3n values), minimising
// the squared misfit at the samples subject to the four end conditions.
// Needs n > 4 and at least n - 4 samples.
std::vector<double> fitChebyshev(int n, const std::vector<FitSample>& samples,
                                 const EndState& atMinus1, const EndState& atPlus1);

// Sum of c[i]·T_i(tau) by Clenshaw's recurrence, in the reader's order of
// operations so that values compare bit for bit.
double clenshaw(const double* c, int m, double tau);

}  // namespace vk::kernel
