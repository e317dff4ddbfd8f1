// Cutting a type 2 SPK kernel (the published de440s.bsp) to 2026-2076: the
// whole records that overlap the coverage, coefficients copied unchanged.
#pragma once

#include <string>

#include "daf.hpp"

namespace vk::kernel {

inline constexpr const char* kPublishedFileName = "DE440S 2026-2076 (ORIGINAL COEFFICIENTS)";
inline constexpr double kCoverageLo = 820497600.0;   // 2026-01-01 00:00:00 TDB
inline constexpr double kCoverageHi = 2398334520.0;  // 2076-01-01 00:02:00 TDB

struct CutOptions {
  std::string file_name = kPublishedFileName;  // internal file name of the result
};

// The cut kernel's bytes. Throws Error, with a message naming the fault, for
// input that is not a whole little-endian DAF/SPK of type 2 segments in frame
// 1 covering the span.
Bytes cut_kernel(const Bytes& in, const CutOptions& opt = {});

// Reads `in`, cuts it and writes `out`; on any failure `out` is left untouched.
void cut_file(const std::string& in, const std::string& out, const CutOptions& opt = {});

}  // namespace vk::kernel
