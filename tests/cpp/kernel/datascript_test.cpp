#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datascript.hpp"
#include "fileio.hpp"

namespace {

using vk::kernel::Bytes;
namespace fs = std::filesystem;

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// FIPS 180-2 examples.
TEST(DataScript, Sha256MatchesThePublishedExamples) {
  EXPECT_EQ(vk::kernel::sha256Hex(bytes("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(vk::kernel::sha256Hex(bytes("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// RFC 4648, section 10, and a run long enough that a line-wrapping encoder
// would have broken it.
TEST(DataScript, Base64IsTheStandardAlphabetWithFillAndNoBreaks) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(vk::kernel::base64(bytes(in)), out) << in;
  EXPECT_EQ(vk::kernel::base64(Bytes{0xfb, 0xff, 0xbf}), "+/+/");
  const std::string longrun = vk::kernel::base64(Bytes(301, 0xAB));
  EXPECT_EQ(longrun.size(), 404u);
  EXPECT_EQ(longrun.find_first_of("\r\n "), std::string::npos);
  EXPECT_EQ(longrun.substr(400), "qw==");
}

TEST(DataScript, IsTwoLinesWithTheDigestAndTheAssignment) {
  const std::string s = vk::kernel::dataScript(bytes("foobar"));
  EXPECT_EQ(s,
            "/* Exact BSP bytes, base64 encoding, SHA-256: "
            "c3ab8ff13720e8ad9047dd39466b3c8974e592c2fa383d4a3960714caef0c4f2 */\n"
            "window.__DE440_B64='Zm9vYmFy';\n");
  EXPECT_EQ(s.find('\n'), 113u);
}

TEST(DataScript, RefusesAFileThatIsNotAKernelAndWritesNothing) {
  const fs::path dir = fs::temp_directory_path() / "kernel_datajs_test";
  fs::create_directories(dir);
  const fs::path in = dir / "in.bin", out = dir / "out.js";
  const std::string cases[] = {"", "window.__DE440_B64='';\n", "DAF/SPK " + std::string(1000, '\0')};
  for (const auto& content : cases) {
    vk::kernel::writeFileAtomic(in.string(), content);
    EXPECT_THROW(vk::kernel::writeDataScript(in.string(), out.string()), vk::kernel::Error);
    EXPECT_FALSE(fs::exists(out));
  }
  Bytes kernel(2048, 0);
  std::copy_n("DAF/SPK ", 8, kernel.begin());
  vk::kernel::writeFileAtomic(in.string(), kernel);
  vk::kernel::writeDataScript(in.string(), out.string());
  const Bytes js = vk::kernel::readFile(out.string());
  EXPECT_EQ(std::string(js.begin(), js.end()), vk::kernel::dataScript(kernel));
  fs::remove_all(dir);
}

}  // namespace
