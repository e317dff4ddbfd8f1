#include "chebfit.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace vk::kernel {

namespace {

using LD = long double;

// T_0..T_{n-1} at x.
std::vector<LD> chebRow(int n, LD x) {
  std::vector<LD> t(n);
  t[0] = 1;
  if (n > 1) t[1] = x;
  for (int i = 2; i < n; ++i) t[i] = 2 * x * t[i - 1] - t[i - 2];
  return t;
}

}  // namespace

std::vector<double> fitChebyshev(int n, const std::vector<FitSample>& samples,
                                 const EndState& atMinus1, const EndState& atPlus1) {
  if (n <= 4) throw std::invalid_argument("fitChebyshev needs more than 4 coefficients");
  if (samples.size() + 4 < static_cast<std::size_t>(n))
    throw std::invalid_argument("fitChebyshev needs at least n - 4 samples");

  // Equality-constrained least squares through its KKT system, in extended
  // precision so the end conditions hold to far below a double's last bit.
  const int k = n + 4;
  std::vector<std::vector<LD>> a(k, std::vector<LD>(k + 3, 0));
  for (const auto& s : samples) {
    const auto t = chebRow(n, s.tau);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) a[i][j] += t[i] * t[j];
      for (int c = 0; c < 3; ++c) a[i][k + c] += t[i] * static_cast<LD>(s.p[c]);
    }
  }
  // Rows: value at +1, value at -1, slope at +1, slope at -1.
  for (int i = 0; i < n; ++i) {
    const LD sign = (i % 2 == 0) ? 1 : -1;
    const LD sq = static_cast<LD>(i) * i;
    const LD row[4] = {1, sign, sq, -sign * sq};
    for (int r = 0; r < 4; ++r) {
      a[n + r][i] = row[r];
      a[i][n + r] = row[r];
    }
  }
  for (int c = 0; c < 3; ++c) {
    a[n + 0][k + c] = atPlus1.p[c];
    a[n + 1][k + c] = atMinus1.p[c];
    a[n + 2][k + c] = atPlus1.dp[c];
    a[n + 3][k + c] = atMinus1.dp[c];
  }

  for (int col = 0; col < k; ++col) {
    int piv = col;
    for (int r = col + 1; r < k; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
    if (a[piv][col] == 0) throw std::runtime_error("singular Chebyshev fit");
    std::swap(a[piv], a[col]);
    for (int r = col + 1; r < k; ++r) {
      const LD f = a[r][col] / a[col][col];
      if (f == 0) continue;
      for (int j = col; j < k + 3; ++j) a[r][j] -= f * a[col][j];
    }
  }
  std::vector<double> out(3 * n);
  for (int c = 0; c < 3; ++c) {
    std::vector<LD> x(k);
    for (int r = k - 1; r >= 0; --r) {
      LD s = a[r][k + c];
      for (int j = r + 1; j < k; ++j) s -= a[r][j] * x[j];
      x[r] = s / a[r][r];
    }
    for (int i = 0; i < n; ++i) out[c * n + i] = static_cast<double>(x[i]);
  }
  return out;
}

double clenshaw(const double* c, int m, double tau) {
  double b1 = 0, b2 = 0;
  for (int i = m - 1; i >= 1; --i) {
    const double b0 = 2 * tau * b1 - b2 + c[i];
    b2 = b1;
    b1 = b0;
  }
  return tau * b1 - b2 + c[0];
}

}  // namespace vk::kernel
