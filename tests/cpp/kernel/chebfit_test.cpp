#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chebfit.hpp"

namespace {

using vk::kernel::clenshaw;
using vk::kernel::EndState;
using vk::kernel::fitChebyshev;
using vk::kernel::FitSample;

std::vector<FitSample> sample(int count, double (*f)(double, int)) {
  std::vector<FitSample> s;
  for (int j = 0; j < count; ++j) {
    const double t = std::cos(std::numbers::pi * (j + 0.5) / count);
    s.push_back({t, {f(t, 0), f(t, 1), f(t, 2)}});
  }
  return s;
}

EndState endOf(double tau, double (*f)(double, int), double (*df)(double, int)) {
  return {{f(tau, 0), f(tau, 1), f(tau, 2)}, {df(tau, 0), df(tau, 1), df(tau, 2)}};
}

// The trigonometric definition T_i(x) = cos(i·acos x), independent of any recurrence.
TEST(Clenshaw, SumsTheChebyshevSeries) {
  const double c[] = {3.5, -1.25, 0.75, 2.0, -0.5, 0.125, 1e-3};
  for (double tau : {-1.0, -0.73, -0.2, 0.0, 0.31, 0.9, 1.0}) {
    double want = 0;
    for (int i = 0; i < 7; ++i) want += c[i] * std::cos(i * std::acos(tau));
    EXPECT_NEAR(clenshaw(c, 7, tau), want, 1e-13) << tau;
  }
}

// A cubic in every component: a fit with room for it must give it back.
double cubic(double t, int c) { return (c + 1) * (1e8 + 3e5 * t - 2e3 * t * t + 7 * t * t * t); }
double dcubic(double t, int c) { return (c + 1) * (3e5 - 4e3 * t + 21 * t * t); }

TEST(ChebyshevFit, ReproducesAPolynomialItCanHold) {
  const int n = 13;
  const auto coef = fitChebyshev(n, sample(3 * n, cubic), endOf(-1, cubic, dcubic), endOf(1, cubic, dcubic));
  for (int a = 0; a < 3; ++a)
    for (double tau = -1; tau <= 1; tau += 0.125)
      EXPECT_NEAR(clenshaw(&coef[a * n], n, tau), cubic(tau, a), 1e-7) << a << " " << tau;
}

double wave(double t, int c) { return 4e5 * std::sin(2.1 * t + c) + 1e3 * std::exp(t); }
double dwave(double t, int c) { return 4e5 * 2.1 * std::cos(2.1 * t + c) + 1e3 * std::exp(t); }

TEST(ChebyshevFit, ApproximatesASmoothFunctionToNearRounding) {
  const int n = 20;
  const auto coef = fitChebyshev(n, sample(3 * n, wave), endOf(-1, wave, dwave), endOf(1, wave, dwave));
  for (int a = 0; a < 3; ++a)
    for (double tau = -1; tau <= 1; tau += 1.0 / 64)
      EXPECT_NEAR(clenshaw(&coef[a * n], n, tau), wave(tau, a), 1e-8) << a << " " << tau;
}

// Ends that disagree with the samples: the ends are met exactly, so that
// records which share an end state meet without a jump.
TEST(ChebyshevFit, MeetsTheEndConditionsEvenAgainstTheSamples) {
  const int n = 13;
  EndState lo = endOf(-1, wave, dwave), hi = endOf(1, wave, dwave);
  for (int a = 0; a < 3; ++a) {
    lo.p[a] += 0.5;
    hi.p[a] -= 0.25;
    lo.dp[a] += 3;
    hi.dp[a] -= 2;
  }
  const auto coef = fitChebyshev(n, sample(3 * n, wave), lo, hi);
  for (int a = 0; a < 3; ++a) {
    const double* c = &coef[a * n];
    EXPECT_NEAR(clenshaw(c, n, -1), lo.p[a], 1e-9);
    EXPECT_NEAR(clenshaw(c, n, 1), hi.p[a], 1e-9);
    double dlo = 0, dhi = 0;  // T_i'(1) = i^2, T_i'(-1) = (-1)^(i+1) i^2
    for (int i = 1; i < n; ++i) {
      dhi += c[i] * i * i;
      dlo += c[i] * i * i * (i % 2 ? 1 : -1);
    }
    EXPECT_NEAR(dlo, lo.dp[a], 1e-6);
    EXPECT_NEAR(dhi, hi.dp[a], 1e-6);
  }
}

TEST(ChebyshevFit, RefusesTooFewCoefficientsOrSamples) {
  const auto s = sample(10, wave);
  const EndState e = endOf(1, wave, dwave);
  EXPECT_THROW(fitChebyshev(4, s, e, e), std::invalid_argument);
  EXPECT_THROW(fitChebyshev(13, std::vector<FitSample>(s.begin(), s.begin() + 8), e, e),
               std::invalid_argument);
}

}  // namespace
