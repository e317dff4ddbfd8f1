// The shipped kernel: the span it covers and its internal file names, shared
// by the cut that makes it and the fit that makes the stand-in's source.
#pragma once

namespace vk::kernel {

inline constexpr double kCoverageLo = 820497600.0;   // 2026-01-01 00:00:00 TDB
inline constexpr double kCoverageHi = 2398334520.0;  // 2076-01-01 00:02:00 TDB

inline constexpr const char* kPublishedFileName = "DE440S 2026-2076 (ORIGINAL COEFFICIENTS)";
inline constexpr const char* kStandInFileName = "SWISS EPHEMERIS DE431 FIT, DE440S LAYOUT 2026-2076";

}  // namespace vk::kernel
