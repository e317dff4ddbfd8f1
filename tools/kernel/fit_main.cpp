// kernel_fit: writes an SPK kernel in the DE440s layout, fitted to positions
// from the Swiss Ephemeris library. Only this tool links that library; the
// product never does.
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <numbers>
#include <string>
#include <vector>

#include "asset.hpp"
#include "chebfit.hpp"
#include "daf.hpp"
#include "fileio.hpp"

namespace {

using namespace vk::kernel;

// The published DE440s span; the shipped asset keeps kCoverageLo..kCoverageHi of it.
constexpr double kSpanStart = -4734072000.0;  // 1849-12-26 00:00 TDB
constexpr double kSpanLength = 9469440000.0;  // to 2150-01-22 00:00 TDB

constexpr double kJ2000 = 2451545.0;
constexpr double kDay = 86400.0;
constexpr double kAuKm = 149597870.700;  // the source library's AU
// The source library's Earth/Moon mass ratio (its EARTH_MOON_MRAT); with it the
// library's own Earth-Moon barycentre is recovered from its Earth and Moon.
constexpr double kEarthMoonRatio = 1.0 / 0.0123000383;

constexpr const char* kFileNameFull = "SWISS EPHEMERIS DE431 FIT, DE440S LAYOUT 1849-2150";
constexpr const char* kSegmentName = "SWE DE431 FIT, DE440S LAYOUT";

struct Body {
  std::int32_t target, center;
  double intlen;
  int rsize;
  const char* label;
};

// Segments in the order, and with the record grid, of DE440s.
constexpr Body kBodies[] = {
    {1, 0, 691200, 44, "Mercury barycentre"},
    {2, 0, 1382400, 32, "Venus barycentre"},
    {3, 0, 1382400, 41, "Earth-Moon barycentre"},
    {4, 0, 2764800, 35, "Mars barycentre"},
    {5, 0, 2764800, 26, "Jupiter barycentre"},
    {6, 0, 2764800, 23, "Saturn barycentre"},
    {7, 0, 2764800, 20, "Uranus barycentre"},
    {8, 0, 2764800, 20, "Neptune barycentre"},
    {9, 0, 2764800, 20, "Pluto barycentre"},
    {10, 0, 1382400, 35, "Sun"},
    {301, 3, 345600, 41, "Moon"},
    {399, 3, 345600, 41, "Earth"},
};

struct State {
  Vec3 p;  // km
  Vec3 v;  // km/s
};

class Source {
 public:
  explicit Source(const std::string& epheDir) {
    swe_set_ephe_path(epheDir.c_str());
    char v[256] = {};
    version_ = swe_version(v);
  }
  ~Source() { swe_close(); }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // The source takes a Julian date, so an ET is rounded to what that double
  // can hold; fits use the time actually computed.
  static double jdOf(double et) { return kJ2000 + et / kDay; }
  static double etOf(double jd) { return (jd - kJ2000) * kDay; }

  State state(std::int32_t target, double jd) {
    switch (target) {
      case 1: return calc(SE_MERCURY, jd, true);
      case 2: return calc(SE_VENUS, jd, true);
      case 4: return calc(SE_MARS, jd, true);
      case 5: return calc(SE_JUPITER, jd, true);
      case 6: return calc(SE_SATURN, jd, true);
      case 7: return calc(SE_URANUS, jd, true);
      case 8: return calc(SE_NEPTUNE, jd, true);
      case 9: return calc(SE_PLUTO, jd, true);
      case 10: return calc(SE_SUN, jd, true);
      default: break;
    }
    const State earth = calc(SE_EARTH, jd, true);
    const State moon = calc(SE_MOON, jd, false);  // geocentric
    State s{};
    for (int c = 0; c < 3; ++c) {
      // The library derives its Earth as EMB - Moon / (ratio + 1); undo that.
      const double pe = moon.p[c] / (kEarthMoonRatio + 1.0);
      const double ve = moon.v[c] / (kEarthMoonRatio + 1.0);
      if (target == 3) {
        s.p[c] = earth.p[c] + pe;
        s.v[c] = earth.v[c] + ve;
      } else if (target == 301) {
        s.p[c] = moon.p[c] - pe;
        s.v[c] = moon.v[c] - ve;
      } else {
        s.p[c] = -pe;
        s.v[c] = -ve;
      }
    }
    return s;
  }

  const std::string& version() const { return version_; }
  std::string dataFiles() const {
    std::string out;
    for (int i = 0; i < 4; ++i) {
      double a, b;
      int denum = 0;
      const char* p = swe_get_current_file_data(i, &a, &b, &denum);
      if (p == nullptr || *p == '\0') continue;
      std::string name = p;
      name = name.substr(name.find_last_of('/') + 1);
      if (!out.empty()) out += ", ";
      out += name + " (DE" + std::to_string(denum) + ")";
    }
    return out;
  }

 private:
  State calc(int ipl, double jd, bool barycentric) {
    // Geometric J2000 equatorial rectangular coordinates in the ICRS frame of
    // the JPL data, without light time, aberration, deflection or nutation.
    int flags = SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_J2000 | SEFLG_ICRS | SEFLG_TRUEPOS |
                SEFLG_NONUT | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_XYZ | SEFLG_EQUATORIAL;
    if (barycentric) flags |= SEFLG_BARYCTR;
    double x[6];
    char err[AS_MAXCH] = {};
    const int rc = swe_calc(jd, ipl, flags, x, err);
    if (rc < 0) throw Error(std::string("Swiss Ephemeris: ") + err);
    if ((rc & SEFLG_SWIEPH) == 0)
      throw Error(
          "Swiss Ephemeris data files (sepl_18.se1, semo_18.se1) not found; the library fell "
          "back to another ephemeris. Give their directory with --ephe.");
    State s{};
    for (int c = 0; c < 3; ++c) {
      s.p[c] = x[c] * kAuKm;
      s.v[c] = x[3 + c] * kAuKm / kDay;
    }
    return s;
  }

  std::string version_;
};

void appendF64(Bytes& b, double v) {
  b.resize(b.size() + 8);
  putF64(b, b.size() - 8, v);
}

double norm3(const Vec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

struct Figures {
  double worst = 0, worstKept = 0;  // fit error against the source, km
  double sumsqKept = 0;             // for the root mean square error, km^2
  long countKept = 0;
  double jump = 0, jumpKept = 0;  // position jump at record boundaries, km
  double rmsKept() const { return countKept ? std::sqrt(sumsqKept / static_cast<double>(countKept)) : 0; }
};

// Fits every record of one body over the published span.
Segment fitBody(Source& src, const Body& b, Figures& fig) {
  const int n = (b.rsize - 2) / 3;
  const auto records = static_cast<std::int64_t>(std::llround(kSpanLength / b.intlen));
  const double radius = b.intlen / 2;
  const int nsamples = 3 * n;
  const int nchecks = 8 * n;

  Segment seg;
  seg.name = kSegmentName;
  seg.lo = kSpanStart;
  seg.hi = kSpanStart + kSpanLength;
  seg.target = b.target;
  seg.center = b.center;
  seg.data.reserve(static_cast<std::size_t>(records * b.rsize + 4) * 8);

  auto endState = [&](double et) {
    const State s = src.state(b.target, Source::jdOf(et));  // grid times are exact half days
    EndState e{};
    for (int c = 0; c < 3; ++c) {
      e.p[c] = s.p[c];
      e.dp[c] = s.v[c] * radius;
    }
    return e;
  };

  EndState left = endState(kSpanStart);
  std::vector<double> prev;
  for (std::int64_t k = 0; k < records; ++k) {
    const double t0 = kSpanStart + static_cast<double>(k) * b.intlen;
    const double mid = t0 + radius;
    const EndState right = endState(t0 + b.intlen);
    std::vector<FitSample> samples;
    samples.reserve(nsamples);
    for (int j = 0; j < nsamples; ++j) {
      const double x = std::cos(std::numbers::pi * (j + 0.5) / nsamples);
      const double jd = Source::jdOf(mid + x * radius);
      samples.push_back({(Source::etOf(jd) - mid) / radius, src.state(b.target, jd).p});
    }
    const std::vector<double> c = fitChebyshev(n, samples, left, right);

    const bool kept = t0 <= kCoverageHi && t0 + b.intlen > kCoverageLo;
    for (int j = 0; j <= nchecks; ++j) {
      const double jd = Source::jdOf(t0 + b.intlen * j / nchecks);
      const double tau = (Source::etOf(jd) - mid) / radius;
      const Vec3 want = src.state(b.target, jd).p;
      Vec3 d;
      for (int a = 0; a < 3; ++a) d[a] = clenshaw(&c[a * n], n, tau) - want[a];
      const double e = norm3(d);
      fig.worst = std::max(fig.worst, e);
      if (kept) {
        fig.worstKept = std::max(fig.worstKept, e);
        fig.sumsqKept += e * e;
        ++fig.countKept;
      }
    }
    if (!prev.empty()) {
      Vec3 d;
      for (int a = 0; a < 3; ++a) d[a] = clenshaw(&prev[a * n], n, 1.0) - clenshaw(&c[a * n], n, -1.0);
      fig.jump = std::max(fig.jump, norm3(d));
      if (kept && t0 > kCoverageLo) fig.jumpKept = std::max(fig.jumpKept, norm3(d));
    }

    appendF64(seg.data, mid);
    appendF64(seg.data, radius);
    for (double v : c) appendF64(seg.data, v);
    prev = c;
    left = right;
  }
  appendF64(seg.data, kSpanStart);
  appendF64(seg.data, b.intlen);
  appendF64(seg.data, b.rsize);
  appendF64(seg.data, static_cast<double>(records));
  return seg;
}

// Mercury about its barycentre and Venus about its own: DE440s has one record
// of zero coefficients over its whole span for each.
Segment zeroSegment(std::int32_t target, std::int32_t center) {
  Segment seg;
  seg.name = kSegmentName;
  seg.lo = kSpanStart;
  seg.hi = kSpanStart + kSpanLength;
  seg.target = target;
  seg.center = center;
  appendF64(seg.data, kSpanStart + kSpanLength / 2);
  appendF64(seg.data, kSpanLength / 2);
  for (int i = 0; i < 6; ++i) appendF64(seg.data, 0.0);
  appendF64(seg.data, kSpanStart);
  appendF64(seg.data, kSpanLength);
  appendF64(seg.data, 8);
  appendF64(seg.data, 1);
  return seg;
}

std::string fmt(const char* f, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

std::string pad(std::string s, std::size_t w) {
  if (s.size() < w) s.append(w - s.size(), ' ');
  return s;
}

std::string commentText(const Source& src, const std::string& date,
                        const std::vector<Figures>& figs) {
  std::string t;
  t += "STAND-IN KERNEL IN THE LAYOUT OF JPL DE440s -- NOT A JPL PRODUCT\n";
  t += "\n";
  t += "This SPK file is a Chebyshev fit to positions computed by the Swiss\n";
  t += "Ephemeris library " + src.version() + " from its data files\n";
  t += src.dataFiles() + ", which Astrodienst derived from\n";
  t += "JPL DE431. It does not hold DE440 coefficients. It has the layout of the\n";
  t += "published de440s.bsp: the same 14 segments (targets, centres, frame 1 =\n";
  t += "J2000, SPK type 2), record lengths, record sizes and record grid, so a\n";
  t += "reader of DE440s reads it in the same way.\n";
  t += "\n";
  t += "Made by kernel_fit (tools/kernel of the Vendrakoli project) on " + date + ".\n";
  t += "Fitted span: 1849-12-26 00:00 TDB to 2150-01-22 00:00 TDB. The asset\n";
  t += "shipped with the program keeps the records that overlap 2026-01-01\n";
  t += "00:00:00 TDB to 2076-01-01 00:02:00 TDB (kernel_cut).\n";
  t += "\n";
  t += "Source quantities: geometric barycentric positions, equatorial J2000 in\n";
  t += "the ICRS frame of the JPL data, no light time, aberration, deflection or\n";
  t += "nutation; the time argument is taken as TDB. Kilometres with\n";
  t += "1 au = 149597870.700 km. The Earth-Moon barycentre, the Moon (301) and\n";
  t += "the Earth (399) relative to it use the library's own Earth/Moon mass\n";
  t += "ratio 1/0.0123000383 = " + fmt("%.8f", kEarthMoonRatio) + ", so the Moon's offset is\n";
  t += "that ratio times the Earth's, with opposite sign (DE440 has 81.30056822).\n";
  t += "Segments 199 (Mercury about 1) and 299 (Venus about 2) are one record of\n";
  t += "zero coefficients over the whole span, as in DE440s.\n";
  t += "\n";
  t += "Method: each record is a least-squares fit at 3n Chebyshev nodes (n\n";
  t += "coefficients per component) with position and rate equal to the source\n";
  t += "at both ends of the record. MID and RADIUS are the exact midpoint and\n";
  t += "half length of the record's interval.\n";
  t += "\n";
  t += "Fit error against the source in km (8n+1 points per record): largest\n";
  t += "over the fitted span, largest and root mean square over the records\n";
  t += "kept for 2026-2076; and the largest position jump between neighbouring\n";
  t += "records, km:\n";
  t += "  body                     max 1849-2150  max 2026-2076  rms 2026-2076  jump\n";
  for (std::size_t i = 0; i < figs.size(); ++i) {
    const Body& b = kBodies[i];
    t += "  " + pad(std::to_string(b.target) + " " + b.label, 25) + pad(fmt("%.2e", figs[i].worst), 15) +
         pad(fmt("%.2e", figs[i].worstKept), 15) + pad(fmt("%.2e", figs[i].rmsKept()), 15) +
         fmt("%.2e", figs[i].jump) + "\n";
  }
  t += "The source itself steps by up to metres (the Moon about the Earth) and\n";
  t += "kilometres (bodies about the barycentre) where its own compressed records\n";
  t += "meet; a kernel whose records meet cannot follow a step, so the largest\n";
  t += "errors sit at those steps.\n";
  t += "\n";
  t += "Positions differ from DE440 by the differences between DE431 and DE440\n";
  t += "and by the source library's own compression of DE431, on top of the fit\n";
  t += "errors above. Geocentric quantities agree far better than barycentric\n";
  t += "ones: the two ephemerides place the solar-system barycentre differently.\n";
  return t;
}

std::string todayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

int usage() {
  std::fputs(
      "usage: kernel_fit OUT.bsp [--ephe DIR] [--date YYYY-MM-DD]\n"
      "       kernel_fit --sample [--ephe DIR] ET...\n"
      "Fits an SPK kernel in the DE440s layout to the Swiss Ephemeris (1849-2150),\n"
      "or prints the source positions (km) of 10, 3, 301 and 399 at each ET.\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, ephe = "/usr/share/libswe/ephe", date;
  bool sample = false;
  std::vector<double> ets;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--ephe" && i + 1 < argc) {
      ephe = argv[++i];
    } else if (a == "--date" && i + 1 < argc) {
      date = argv[++i];
    } else if (a == "--sample") {
      sample = true;
    } else if (sample) {
      char* end = nullptr;
      ets.push_back(std::strtod(a.c_str(), &end));
      if (end == a.c_str() || *end != '\0') return usage();
    } else if (out.empty() && !a.starts_with("--")) {
      out = a;
    } else {
      return usage();
    }
  }
  if (sample ? ets.empty() : out.empty()) return usage();
  if (date.empty()) date = todayUtc();

  try {
    Source src(ephe);
    if (sample) {
      for (double et : ets)
        for (std::int32_t body : {10, 3, 301, 399}) {
          const State s = src.state(body, Source::jdOf(et));
          std::printf("%.17g %d %.17g %.17g %.17g\n", et, body, s.p[0], s.p[1], s.p[2]);
        }
      return 0;
    }

    Kernel k;
    k.fileName = kFileNameFull;
    std::vector<Figures> figs;
    for (const Body& b : kBodies) {
      figs.emplace_back();
      k.segments.push_back(fitBody(src, b, figs.back()));
    }
    k.segments.push_back(zeroSegment(199, 1));
    k.segments.push_back(zeroSegment(299, 2));
    k.comments = commentRecords(commentText(src, date, figs), 60);
    writeFileAtomic(out, writeKernel(k));

    std::printf("fit error against the source and jump between records, km\n");
    std::printf("%-24s %13s %13s %13s %11s %11s\n", "body", "max 1849-2150", "max 2026-2076",
                "rms 2026-2076", "jump", "jump kept");
    for (std::size_t i = 0; i < figs.size(); ++i)
      std::printf("%-24s %13.3e %13.3e %13.3e %11.3e %11.3e\n",
                  (std::to_string(kBodies[i].target) + " " + kBodies[i].label).c_str(),
                  figs[i].worst, figs[i].worstKept, figs[i].rmsKept(), figs[i].jump, figs[i].jumpKept);
    std::printf("wrote %s\n", out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kernel_fit: %s\n", e.what());
    return 1;
  }
  return 0;
}
