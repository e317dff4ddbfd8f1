#include "cut.hpp"

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "fileio.hpp"

namespace vk::kernel {

namespace {

std::string textAt(const Bytes& b, std::size_t at, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(b.data() + at), n);
}

std::string printable(const std::string& s) {
  std::string o;
  for (unsigned char c : s) {
    if (c >= 32 && c < 127) {
      o += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      o += buf;
    }
  }
  return o;
}

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }

struct Source {
  std::string name;  // 40 bytes from the names record
  double lo, hi;
  std::int32_t target, center, frame, type, start, end;
};

// Reads the file record and every summary, following the chain of summary
// records from FWARD; a later summary for a target replaces an earlier one
// but keeps its place.
std::vector<Source> readSummaries(const Bytes& in, std::int32_t& fward) {
  if (in.size() < kRecordBytes) throw Error("not a DAF file: shorter than one 1024-byte record");
  const std::string id = textAt(in, 0, 8);
  if (id != "DAF/SPK ") throw Error("not a DAF/SPK file: identification word is \"" + printable(id) + "\"");
  const std::string fmt = textAt(in, 88, 8);
  if (fmt == "BIG-IEEE") throw Error("big-endian kernel (BIG-IEEE); only little-endian kernels are read");
  if (fmt != "LTL-IEEE") throw Error("unknown number format \"" + printable(fmt) + "\"; expected LTL-IEEE");
  const std::int32_t nd = getI32(in, 8), ni = getI32(in, 12);
  if (nd != 2 || ni != 6)
    throw Error("ND/NI is " + std::to_string(nd) + "/" + std::to_string(ni) + "; an SPK has 2/6");
  if (std::memcmp(in.data() + kFtpOffset, kFtpString.data(), kFtpString.size()) != 0)
    throw Error("transfer-check string damaged: the file went through a text-mode transfer");
  if (in.size() % kRecordBytes != 0)
    throw Error("truncated: " + std::to_string(in.size()) + " bytes is not a whole number of records");

  const auto records = static_cast<std::int64_t>(in.size() / kRecordBytes);
  fward = getI32(in, 76);
  if (fward < 2 || fward >= records)
    throw Error("first summary record " + std::to_string(fward) + " is outside the file");

  std::vector<Source> out;
  std::map<std::int32_t, std::size_t> place;
  std::set<std::int64_t> seen;
  for (std::int64_t rec = fward; rec != 0;) {
    if (rec < 2 || rec + 1 > records)
      throw Error("summary record " + std::to_string(rec) + " (or its names record) is outside the file");
    if (!seen.insert(rec).second) throw Error("summary records form a loop at record " + std::to_string(rec));
    const std::size_t off = static_cast<std::size_t>(rec - 1) * kRecordBytes;
    const double next = getF64(in, off), nsum = getF64(in, off + 16);
    if (!whole(next) || !whole(nsum) || nsum < 0 || nsum > kSummariesPerRecord)
      throw Error("summary record " + std::to_string(rec) + " has a bad NEXT or NSUM");
    for (int j = 0; j < static_cast<int>(nsum); ++j) {
      const std::size_t a = off + 24 + 40 * j;
      Source s{textAt(in, off + kRecordBytes + kNameChars * j, kNameChars),
               getF64(in, a), getF64(in, a + 8), getI32(in, a + 16), getI32(in, a + 20),
               getI32(in, a + 24), getI32(in, a + 28), getI32(in, a + 32), getI32(in, a + 36)};
      auto [it, fresh] = place.try_emplace(s.target, out.size());
      if (fresh) {
        out.push_back(s);
      } else {
        out[it->second] = s;
      }
    }
    rec = static_cast<std::int64_t>(next);
  }
  if (out.empty()) throw Error("the kernel has no segments");
  return out;
}

}  // namespace

Bytes cutKernel(const Bytes& in, const CutOptions& opt) {
  std::int32_t fward = 0;
  const std::vector<Source> sums = readSummaries(in, fward);
  const auto words = static_cast<std::int64_t>(in.size() / 8);

  Kernel k;
  k.fileName = opt.fileName;
  k.comments.assign(in.begin() + kRecordBytes, in.begin() + static_cast<std::ptrdiff_t>(fward - 1) * kRecordBytes);

  for (const Source& s : sums) {
    const std::string who = "segment for target " + std::to_string(s.target);
    if (s.type != 2) throw Error(who + " is of SPK type " + std::to_string(s.type) + "; only type 2 is cut");
    if (s.frame != 1) throw Error(who + " is in frame " + std::to_string(s.frame) + "; only frame 1 (J2000) is cut");
    if (s.start < 1 || s.end < s.start + 3 || s.end > words)
      throw Error(who + ": addresses " + std::to_string(s.start) + " to " + std::to_string(s.end) +
                  " lie outside the file (truncated?)");

    const std::size_t dir = wordOffset(s.end - 3);
    const double init = getF64(in, dir), intlen = getF64(in, dir + 8);
    const double rsize = getF64(in, dir + 16), n = getF64(in, dir + 24);
    if (!whole(rsize) || !whole(n) || rsize < 5 || static_cast<std::int64_t>(rsize - 2) % 3 != 0 ||
        n < 1 || !(intlen > 0) || !std::isfinite(init) ||
        n * rsize + 4 != static_cast<double>(s.end - s.start + 1))
      throw Error(who + ": directory (INIT " + num(init) + ", INTLEN " + num(intlen) + ", RSIZE " +
                  num(rsize) + ", N " + num(n) + ") does not match its addresses");
    if (init > kCoverageLo || init + n * intlen < kCoverageHi)
      throw Error(who + " covers ET " + num(init) + " to " + num(init + n * intlen) +
                  ", not the whole of " + num(kCoverageLo) + " to " + num(kCoverageHi));

    // The records a reader selects for some time in the coverage.
    const auto last = static_cast<std::int64_t>(n) - 1;
    const auto k0 = std::min(last, static_cast<std::int64_t>(std::floor((kCoverageLo - init) / intlen)));
    const auto k1 = std::min(last, static_cast<std::int64_t>(std::floor((kCoverageHi - init) / intlen)));
    const auto rs = static_cast<std::int64_t>(rsize);

    Segment seg;
    seg.name = s.name;
    seg.lo = kCoverageLo;
    seg.hi = kCoverageHi;
    seg.target = s.target;
    seg.center = s.center;
    seg.frame = s.frame;
    seg.type = s.type;
    const auto first = in.begin() + static_cast<std::ptrdiff_t>(wordOffset(s.start + k0 * rs));
    seg.data.assign(first, first + (k1 - k0 + 1) * rs * 8);
    const std::size_t d = seg.data.size();
    seg.data.resize(d + 32);
    putF64(seg.data, d, init + static_cast<double>(k0) * intlen);
    std::memcpy(seg.data.data() + d + 8, in.data() + dir + 8, 16);  // INTLEN, RSIZE as published
    putF64(seg.data, d + 24, static_cast<double>(k1 - k0 + 1));
    k.segments.push_back(std::move(seg));
  }
  return writeKernel(k);
}

void cutFile(const std::string& in, const std::string& out, const CutOptions& opt) {
  writeFileAtomic(out, cutKernel(readFile(in), opt));
}

}  // namespace vk::kernel
