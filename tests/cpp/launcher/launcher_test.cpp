// The launcher's small pure pieces: the page URL and the log line.
#include "launcher.hpp"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(PageUrl, NamesTheLoopbackAddressAndPort) {
  EXPECT_EQ(pageUrl(8753), "http://127.0.0.1:8753/");
  EXPECT_EQ(pageUrl(40001), "http://127.0.0.1:40001/");
}

TEST(LogLine, LocalDateTimeThenText) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 3;
  t.tm_sec = 9;
  EXPECT_EQ(logLine(t, "Cannot assign requested address"),
            "2026/01/05 07:03:09 Cannot assign requested address\n");
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 59;
  EXPECT_EQ(logLine(t, "x"), "2026/12/31 23:59:59 x\n");
}

}  // namespace
}  // namespace vk
