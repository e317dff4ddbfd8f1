#include "assets.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {
std::string slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

// The image must carry each asset exactly as the build produced it.
TEST(Assets, EmbeddedBytesEqualTheFiles) {
  struct Case {
    const char* path;
    std::string_view embedded;
  };
  const vk::Assets a = vk::Assets::embedded();
  for (const Case& c : {Case{VK_PAGE_PATH, a.page}, Case{VK_ENGINE_PATH, a.engine}, Case{VK_DATA_PATH, a.data}}) {
    const std::string want = slurp(c.path);
    ASSERT_FALSE(want.empty()) << c.path;
    EXPECT_EQ(c.embedded.size(), want.size()) << c.path;
    EXPECT_TRUE(c.embedded == want) << c.path;
  }
}
