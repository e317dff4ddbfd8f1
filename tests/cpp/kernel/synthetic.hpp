// Small SPK kernels built byte by byte for the tests, independent of the
// tools' own writer. Every record word says which segment and record it
// came from, so a test can tell exactly which records a cut kept.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace synth {

static_assert(std::endian::native == std::endian::little, "the tests assume a little-endian host");

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kFtp[28] = {'F', 'T', 'P', 'S', 'T', 'R', ':', '\r', ':', '\n',
                                          ':', '\r', '\n', ':', '\r', 0, ':', 0x81, ':', 0x10,
                                          0xCE, ':', 'E', 'N', 'D', 'F', 'T', 'P'};

inline double f64(const Bytes& b, std::size_t at) {
  double v;
  std::memcpy(&v, b.data() + at, 8);
  return v;
}
inline std::int32_t i32(const Bytes& b, std::size_t at) {
  std::int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
inline void setF64(Bytes& b, std::size_t at, double v) { std::memcpy(b.data() + at, &v, 8); }
inline void setI32(Bytes& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }
inline std::string str(const Bytes& b, std::size_t at, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data() + at), n);
}

struct Seg {
  std::int32_t target = 10, center = 0, frame = 1, type = 2;
  double init = 0, intlen = 1, lo = 0, hi = 0;  // lo/hi default to the data span
  int rsize = 8, n = 1;
  int tag = 1;  // marks every data word of this segment
  std::string name = "SYNTHETIC SEGMENT";
};

// Coefficient i of record k of the segment tagged `tag`.
inline double coef(int tag, std::int64_t k, int i) { return tag * 1e7 + static_cast<double>(k) * 100 + i; }

// Groups of segments; each group gets its own summary record (chained in
// order) followed by its names record and its segments' data.
inline Bytes build(const std::vector<std::vector<Seg>>& groups, const Bytes& comments,
                   const std::string& fileName = "SYNTHETIC KERNEL") {
  Bytes b(1024 + comments.size(), 0);
  std::memcpy(b.data(), "DAF/SPK ", 8);
  setI32(b, 8, 2);
  setI32(b, 12, 6);
  std::memset(b.data() + 16, ' ', 60);
  std::memcpy(b.data() + 16, fileName.data(), fileName.size());
  std::memcpy(b.data() + 88, "LTL-IEEE", 8);
  std::memcpy(b.data() + 699, kFtp, 28);
  std::memcpy(b.data() + 1024, comments.data(), comments.size());

  std::vector<std::int64_t> sumRecs;
  std::int64_t word = 0;
  for (const auto& g : groups) {
    const std::int64_t rec = static_cast<std::int64_t>(b.size() / 1024) + 1;
    sumRecs.push_back(rec);
    b.resize(b.size() + 2048, 0);
    const std::size_t so = static_cast<std::size_t>(rec - 1) * 1024, no = so + 1024;
    std::memset(b.data() + no, ' ', 1000);
    setF64(b, so + 16, static_cast<double>(g.size()));
    word = (rec + 1) * 128 + 1;  // after the summary and names records
    for (std::size_t j = 0; j < g.size(); ++j) {
      const Seg& s = g[j];
      const std::int64_t len = static_cast<std::int64_t>(s.n) * s.rsize + 4;
      const std::size_t a = so + 24 + 40 * j;
      setF64(b, a, s.lo != s.hi ? s.lo : s.init);
      setF64(b, a + 8, s.lo != s.hi ? s.hi : s.init + s.n * s.intlen);
      setI32(b, a + 16, s.target);
      setI32(b, a + 20, s.center);
      setI32(b, a + 24, s.frame);
      setI32(b, a + 28, s.type);
      setI32(b, a + 32, static_cast<std::int32_t>(word));
      setI32(b, a + 36, static_cast<std::int32_t>(word + len - 1));
      std::memcpy(b.data() + no + 40 * j, s.name.data(), s.name.size());
      b.resize(static_cast<std::size_t>(word + len - 1) * 8, 0);
      std::size_t w = static_cast<std::size_t>(word - 1) * 8;
      const int m = (s.rsize - 2) / 3;
      for (std::int64_t k = 0; k < s.n; ++k) {
        setF64(b, w, s.init + (static_cast<double>(k) + 0.5) * s.intlen);
        setF64(b, w + 8, s.intlen / 2);
        for (int i = 0; i < 3 * m; ++i) setF64(b, w + 16 + 8 * i, coef(s.tag, k, i));
        w += static_cast<std::size_t>(s.rsize) * 8;
      }
      setF64(b, w, s.init);
      setF64(b, w + 8, s.intlen);
      setF64(b, w + 16, s.rsize);
      setF64(b, w + 24, s.n);
      word += len;
    }
    b.resize((b.size() + 1023) / 1024 * 1024, 0);
  }
  for (std::size_t g = 0; g < sumRecs.size(); ++g) {
    const std::size_t so = static_cast<std::size_t>(sumRecs[g] - 1) * 1024;
    setF64(b, so, g + 1 < sumRecs.size() ? static_cast<double>(sumRecs[g + 1]) : 0.0);
    setF64(b, so + 8, g > 0 ? static_cast<double>(sumRecs[g - 1]) : 0.0);
  }
  setI32(b, 76, static_cast<std::int32_t>(sumRecs.front()));
  setI32(b, 80, static_cast<std::int32_t>(sumRecs.back()));
  setI32(b, 84, static_cast<std::int32_t>(word));
  return b;
}

}  // namespace synth
