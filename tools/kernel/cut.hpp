// Cutting a type 2 SPK kernel (the published de440s.bsp) to 2026-2076: the
// whole records that overlap the coverage, coefficients copied unchanged.
#pragma once

#include <string>

#include "asset.hpp"
#include "daf.hpp"

namespace vk::kernel {

struct CutOptions {
  std::string fileName = kPublishedFileName;  // internal file name of the result
};

// The cut kernel's bytes. Throws Error, with a message naming the fault, for
// input that is not a whole little-endian DAF/SPK of type 2 segments in frame
// 1 covering the span.
Bytes cutKernel(const Bytes& in, const CutOptions& opt = {});

// Reads `in`, cuts it and writes `out`; on any failure `out` is left untouched.
void cutFile(const std::string& in, const std::string& out, const CutOptions& opt = {});

}  // namespace vk::kernel
