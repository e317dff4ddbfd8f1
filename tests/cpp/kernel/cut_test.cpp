#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/wait.h>

#include "cut.hpp"
#include "fileio.hpp"
#include "synthetic.hpp"

namespace {

using synth::Bytes;
using synth::f64;
using synth::i32;
using synth::Seg;
namespace fs = std::filesystem;

constexpr double kLo = 820497600.0;   // 2026-01-01 00:00:00 TDB
constexpr double kHi = 2398334520.0;  // 2076-01-01 00:02:00 TDB

Bytes comments(std::size_t records, std::uint8_t seed) {
  Bytes c(records * 1024);
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = static_cast<std::uint8_t>(seed + i * 7);
  return c;
}

struct SegOut {
  double lo, hi;
  std::int32_t target, center, frame, type, start, end;
  double init, intlen, rsize, n;
};

SegOut segOut(const Bytes& b, int j) {
  const std::size_t so = static_cast<std::size_t>(i32(b, 76) - 1) * 1024, a = so + 24 + 40 * j;
  SegOut s{f64(b, a), f64(b, a + 8), i32(b, a + 16), i32(b, a + 20), i32(b, a + 24), i32(b, a + 28),
           i32(b, a + 32), i32(b, a + 36), 0, 0, 0, 0};
  const std::size_t d = static_cast<std::size_t>(s.end - 4) * 8;
  s.init = f64(b, d);
  s.intlen = f64(b, d + 8);
  s.rsize = f64(b, d + 16);
  s.n = f64(b, d + 24);
  return s;
}

// True when output record r of segment j holds source record k of `tag`.
bool holds(const Bytes& b, const SegOut& s, std::int64_t r, int tag, std::int64_t k, const Seg& src) {
  const std::size_t w = static_cast<std::size_t>(s.start - 1 + r * src.rsize) * 8;
  if (f64(b, w) != src.init + (static_cast<double>(k) + 0.5) * src.intlen) return false;
  if (f64(b, w + 8) != src.intlen / 2) return false;
  for (int i = 0; i < src.rsize - 2; ++i)
    if (f64(b, w + 16 + 8 * i) != synth::coef(tag, k, i)) return false;
  return true;
}

TEST(Cut, KeepsTheWholeRecordsThatOverlapTheCoverage) {
  struct Case {
    const char* what;
    double init, intlen;
    int n;
    std::int64_t k0, k1;
  };
  const Case cases[] = {
      {"both ends inside records", 0, 4e8, 8, 2, 5},
      {"a record ends exactly at the start", kLo - 3e8, 1e8, 20, 3, 18},
      {"a record starts exactly at the end", kHi - 10 * 2e8, 2e8, 12, 2, 10},
      {"the data end exactly at the end", 0, kHi / 4, 4, 1, 3},
      {"one record spanning everything", -4734072000.0, 9469440000.0, 1, 0, 0},
      {"the DE440s grid, 4-day records", -4734072000.0, 345600, 27400, 16072, 16072 + 4565},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seg s;
    s.init = c.init;
    s.intlen = c.intlen;
    s.n = c.n;
    s.rsize = 11;
    s.tag = 7;
    const Bytes out = vk::kernel::cutKernel(synth::build({{s}}, comments(1, 0)));
    const SegOut o = segOut(out, 0);
    EXPECT_EQ(o.lo, kLo);
    EXPECT_EQ(o.hi, kHi);
    EXPECT_EQ(o.n, static_cast<double>(c.k1 - c.k0 + 1));
    EXPECT_EQ(o.init, c.init + static_cast<double>(c.k0) * c.intlen);
    EXPECT_EQ(o.intlen, c.intlen);
    EXPECT_EQ(o.rsize, 11);
    EXPECT_EQ(o.end - o.start + 1, (c.k1 - c.k0 + 1) * 11 + 4);
    for (std::int64_t r = 0; r <= c.k1 - c.k0; ++r)
      ASSERT_TRUE(holds(out, o, r, 7, c.k0 + r, s)) << "output record " << r;
  }
}

TEST(Cut, WritesTheFileRecordSummariesAndNamesInTheShippedLayout) {
  Seg a, b, c;
  a.target = 10, a.tag = 1, a.intlen = 4e8, a.n = 8, a.rsize = 35, a.name = "FIRST";
  b.target = 301, b.center = 3, b.tag = 2, b.intlen = 3e8, b.n = 10, b.rsize = 41, b.name = "SECOND";
  c.target = 199, c.center = 1, c.tag = 3, c.init = -5e9, c.intlen = 1e10, c.n = 1, c.name = "THIRD";
  const Bytes out = vk::kernel::cutKernel(synth::build({{a, b, c}}, comments(3, 9)), {"MY NAME"});

  ASSERT_EQ(out.size() % 1024, 0u);
  EXPECT_EQ(synth::str(out, 0, 8), "DAF/SPK ");
  EXPECT_EQ(i32(out, 8), 2);
  EXPECT_EQ(i32(out, 12), 6);
  EXPECT_EQ(synth::str(out, 16, 60), "MY NAME" + std::string(53, ' '));
  EXPECT_EQ(i32(out, 76), 5);  // after three comment records
  EXPECT_EQ(i32(out, 80), 5);
  EXPECT_EQ(synth::str(out, 88, 8), "LTL-IEEE");
  EXPECT_EQ(Bytes(out.begin() + 96, out.begin() + 699), Bytes(603, 0));
  EXPECT_EQ(Bytes(out.begin() + 699, out.begin() + 727), Bytes(synth::kFtp, synth::kFtp + 28));
  EXPECT_EQ(Bytes(out.begin() + 727, out.begin() + 1024), Bytes(297, 0));

  const std::size_t so = 4 * 1024, no = 5 * 1024;
  EXPECT_EQ(f64(out, so), 0.0);       // NEXT
  EXPECT_EQ(f64(out, so + 8), 0.0);   // PREV
  EXPECT_EQ(f64(out, so + 16), 3.0);  // NSUM
  EXPECT_EQ(Bytes(out.begin() + so + 24 + 120, out.begin() + so + 1024), Bytes(1024 - 144, 0));

  const Seg* src[] = {&a, &b, &c};
  const int kept[] = {4, 6, 1};  // records overlapping the coverage
  std::int32_t next = 6 * 128 + 1;
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const SegOut o = segOut(out, j);
    EXPECT_EQ(o.target, src[j]->target);
    EXPECT_EQ(o.center, src[j]->center);
    EXPECT_EQ(o.frame, 1);
    EXPECT_EQ(o.type, 2);
    EXPECT_EQ(o.start, next);
    EXPECT_EQ(o.end - o.start + 1, kept[j] * src[j]->rsize + 4);
    EXPECT_EQ(synth::str(out, no + 40 * j, 40), src[j]->name + std::string(40 - src[j]->name.size(), ' '));
    next = o.end + 1;
  }
  EXPECT_EQ(synth::str(out, no + 120, 1000 - 120), std::string(880, ' '));
  EXPECT_EQ(Bytes(out.begin() + no + 1000, out.begin() + no + 1024), Bytes(24, 0));
  EXPECT_EQ(i32(out, 84), next);  // FREE
  EXPECT_EQ(out.size(), (static_cast<std::size_t>(next - 1) * 8 + 1023) / 1024 * 1024);
  EXPECT_EQ(Bytes(out.begin() + (next - 1) * 8, out.end()), Bytes(out.size() - (next - 1) * 8, 0));
}

TEST(Cut, CopiesTheCommentAreaByteForByte) {
  Seg s;
  s.intlen = 4e8, s.n = 8;
  Bytes c = comments(2, 200);
  c[5] = 0, c[6] = 4;  // a NUL and an EOT inside the text are just bytes
  const Bytes out = vk::kernel::cutKernel(synth::build({{s}}, c));
  EXPECT_EQ(Bytes(out.begin() + 1024, out.begin() + 3 * 1024), c);
  EXPECT_EQ(i32(out, 76), 4);
}

TEST(Cut, FollowsChainedSummaryRecordsAndALaterDuplicateWins) {
  Seg sun, emb1, moon, emb2;
  sun.target = 10, sun.tag = 1, sun.intlen = 4e8, sun.n = 8, sun.name = "SUN";
  emb1.target = 3, emb1.tag = 2, emb1.intlen = 4e8, emb1.n = 8, emb1.name = "EMB OLD";
  moon.target = 301, moon.center = 3, moon.tag = 3, moon.intlen = 2e8, moon.n = 16, moon.name = "MOON";
  emb2.target = 3, emb2.tag = 4, emb2.intlen = 5e8, emb2.n = 6, emb2.name = "EMB NEW";
  const Bytes in = synth::build({{sun, emb1}, {moon, emb2}}, comments(1, 1));
  const Bytes out = vk::kernel::cutKernel(in);

  EXPECT_EQ(f64(out, 2 * 1024 + 16), 3.0);
  const SegOut o[] = {segOut(out, 0), segOut(out, 1), segOut(out, 2)};
  EXPECT_EQ(o[0].target, 10);
  EXPECT_EQ(o[1].target, 3);  // keeps the place of the first summary for 3
  EXPECT_EQ(o[2].target, 301);
  EXPECT_EQ(o[1].intlen, 5e8);
  EXPECT_TRUE(holds(out, o[1], 0, 4, 1, emb2));  // 5e8 .. 1e9 overlaps the start
  EXPECT_EQ(synth::str(out, 3 * 1024 + 40, 7), "EMB NEW");
  EXPECT_TRUE(holds(out, o[2], 0, 3, 4, moon));
}

TEST(Cut, ItsOutputCutsToItself) {
  Seg a, b;
  a.intlen = 4e8, a.n = 8, a.rsize = 14;
  b.target = 399, b.center = 3, b.tag = 5, b.intlen = 345600, b.init = kLo - 86400, b.n = 4567;
  const Bytes once = vk::kernel::cutKernel(synth::build({{a, b}}, comments(2, 3)));
  EXPECT_EQ(vk::kernel::cutKernel(once), once);
}

// The published kernel's grid and record sizes: cutting must give the shipped
// asset's addresses and size exactly.
// source: INTLEN and RSIZE of the type 2 directories of JPL's de440s.bsp; the
// addresses are the shipped asset's, as python3-jplephem reads them in
// tests/js/kernel-asset.test.js.
TEST(Cut, GivesTheShippedAddressesForTheDe440sLayout) {
  struct Row {
    std::int32_t target, center;
    double intlen;
    int rsize;
    std::int32_t start, end;
  };
  const Row table[] = {
      {1, 0, 691200, 44, 8065, 108520},
      {2, 0, 1382400, 32, 108521, 145068},
      {3, 0, 1382400, 41, 145069, 191894},
      {4, 0, 2764800, 35, 191895, 211883},
      {5, 0, 2764800, 26, 211884, 226733},
      {6, 0, 2764800, 23, 226734, 239870},
      {7, 0, 2764800, 20, 239871, 251294},
      {8, 0, 2764800, 20, 251295, 262718},
      {9, 0, 2764800, 20, 262719, 274142},
      {10, 0, 1382400, 35, 274143, 314116},
      {301, 3, 345600, 41, 314117, 501326},
      {399, 3, 345600, 41, 501327, 688536},
      {199, 1, 9469440000.0, 8, 688537, 688548},
      {299, 2, 9469440000.0, 8, 688549, 688560},
  };
  std::vector<Seg> segs;
  for (const Row& r : table) {
    Seg s;
    s.target = r.target, s.center = r.center, s.intlen = r.intlen, s.rsize = r.rsize;
    s.init = -4734072000.0;
    s.n = static_cast<int>(9469440000.0 / r.intlen);
    s.tag = r.target;
    s.name = "DE-0440LE-0440";
    segs.push_back(s);
  }
  const Bytes out = vk::kernel::cutKernel(synth::build({segs}, comments(60, 0)));
  EXPECT_EQ(out.size(), 5509120u);
  EXPECT_EQ(i32(out, 76), 62);
  EXPECT_EQ(i32(out, 84), 688561);
  for (int j = 0; j < 14; ++j) {
    SCOPED_TRACE(table[j].target);
    const SegOut o = segOut(out, j);
    EXPECT_EQ(o.start, table[j].start);
    EXPECT_EQ(o.end, table[j].end);
    EXPECT_EQ(o.init, table[j].intlen > 1e9 ? -4734072000.0 : 820411200.0);
  }
}

class CutRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kernel_cut_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

Bytes goodKernel() {
  Seg a, b;
  a.intlen = 4e8, a.n = 8;
  b.target = 3, b.tag = 2, b.intlen = 2e8, b.n = 16;
  return synth::build({{a, b}}, comments(1, 0));
}

TEST_F(CutRefusal, RefusesBadInputsWithAClearMessageAndWritesNothing) {
  using Mutate = std::function<void(Bytes&)>;
  const std::size_t sum = 2 * 1024;  // first summary record, after one comment record
  struct Case {
    const char* what;
    Mutate mutate;
    const char* message;
  };
  const Case cases[] = {
      {"empty file", [](Bytes& b) { b.clear(); }, "shorter than one"},
      {"another DAF kind", [](Bytes& b) { std::memcpy(b.data(), "DAF/PCK ", 8); }, "not a DAF/SPK file"},
      {"no trailing blank", [](Bytes& b) { b[7] = 'X'; }, "not a DAF/SPK file"},
      {"not a DAF at all", [](Bytes& b) { std::memcpy(b.data(), "<html>\n<", 8); }, "not a DAF/SPK file"},
      {"big-endian",
       [](Bytes& b) {
         std::memcpy(b.data() + 88, "BIG-IEEE", 8);
         synth::setI32(b, 8, 0x02000000);
         synth::setI32(b, 12, 0x06000000);
       },
       "big-endian"},
      {"wrong ND/NI", [](Bytes& b) { synth::setI32(b, 12, 5); }, "ND/NI is 2/5"},
      {"damaged by a text-mode transfer", [](Bytes& b) { b[699 + 9] = '\r'; }, "transfer-check"},
      {"cut mid-record", [](Bytes& b) { b.resize(b.size() - 100); }, "truncated"},
      {"last records missing", [](Bytes& b) { b.resize(b.size() - 2048); }, "outside the file"},
      {"type 3 segment", [sum](Bytes& b) { synth::setI32(b, sum + 24 + 40 + 28, 3); }, "SPK type 3"},
      {"frame 17", [sum](Bytes& b) { synth::setI32(b, sum + 24 + 24, 17); }, "frame 17"},
      {"directory disagrees with addresses",
       [sum](Bytes& b) {
         const std::size_t d = static_cast<std::size_t>(i32(b, sum + 24 + 36) - 4) * 8;
         synth::setF64(b, d + 24, 7);
       },
       "does not match its addresses"},
      {"coverage ends too early",
       [sum](Bytes& b) {
         const std::size_t d = static_cast<std::size_t>(i32(b, sum + 24 + 36) - 4) * 8;
         synth::setF64(b, d, kHi - 8 * 4e8 - 1);  // INIT moved so the data end before 2076
       },
       "not the whole of"},
      {"summary records in a loop", [sum](Bytes& b) { synth::setF64(b, sum, 3.0); }, "loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes in = goodKernel();
    c.mutate(in);
    const fs::path src = dir_ / "in.bsp", out = dir_ / "out.bsp";
    vk::kernel::writeFileAtomic(src.string(), in);
    try {
      vk::kernel::cutFile(src.string(), out.string());
      ADD_FAILURE() << "accepted";
    } catch (const vk::kernel::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(dir_ / "out.bsp.part"));
  }
}

TEST_F(CutRefusal, LeavesAnExistingOutputAsItWas) {
  const fs::path src = dir_ / "in.bsp", out = dir_ / "out.bsp";
  Bytes in = goodKernel();
  in[0] = 'X';
  vk::kernel::writeFileAtomic(src.string(), in);
  vk::kernel::writeFileAtomic(out.string(), std::string("previous"));
  EXPECT_THROW(vk::kernel::cutFile(src.string(), out.string()), vk::kernel::Error);
  const Bytes kept = vk::kernel::readFile(out.string());
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous");
}

TEST_F(CutRefusal, TheToolReportsOnStandardErrorAndExitsWithStatus1) {
  const fs::path src = dir_ / "in.bsp", out = dir_ / "out.bsp", err = dir_ / "err.txt";
  vk::kernel::writeFileAtomic(src.string(), std::string(2048, 'x'));
  const std::string cmd = std::string(VK_KERNEL_CUT) + " '" + src.string() + "' '" + out.string() +
                          "' 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const Bytes msg = vk::kernel::readFile(err.string());
  EXPECT_NE(std::string(msg.begin(), msg.end()).find("not a DAF/SPK file"), std::string::npos);
  EXPECT_FALSE(fs::exists(out));
}

// The internal file name the tool gives: the published kernel's by default,
// the stand-in's with --stand-in (the name the committed asset carries), or
// any name given.
TEST_F(CutRefusal, TheToolNamesTheKernelAsAsked) {
  const fs::path src = dir_ / "in.bsp", out = dir_ / "out.bsp";
  vk::kernel::writeFileAtomic(src.string(), goodKernel());
  const std::pair<const char*, const char*> cases[] = {
      {"", "DE440S 2026-2076 (ORIGINAL COEFFICIENTS)"},
      {" --stand-in", "SWISS EPHEMERIS DE431 FIT, DE440S LAYOUT 2026-2076"},
      {" --name 'ANY NAME'", "ANY NAME"},
  };
  for (const auto& [args, name] : cases) {
    SCOPED_TRACE(args);
    const std::string cmd = std::string(VK_KERNEL_CUT) + " '" + src.string() + "' '" + out.string() + "'" + args;
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const Bytes b = vk::kernel::readFile(out.string());
    std::string want = name;
    want.resize(60, ' ');
    EXPECT_EQ(synth::str(b, 16, 60), want);
  }
}

}  // namespace
