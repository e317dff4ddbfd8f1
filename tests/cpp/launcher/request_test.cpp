// Empty lines ahead of a request line: what is dropped, and when to read on.
#include "request.hpp"

#include <gtest/gtest.h>

namespace vk::request {
namespace {

TEST(EmptyLinesAt, Table) {
  struct Case {
    std::string_view received;
    Lead lead;
  };
  for (const Case& c : std::vector<Case>{
           {"", {0, true}},
           {"\r", {0, true}},
           {"\r\n", {2, true}},
           {"\r\n\r", {2, true}},
           {"\r\n\r\n", {4, true}},
           {"GET / HTTP/1.1\r\n", {0, false}},
           {"\r\nGET", {2, false}},
           {"\r\n\r\nG", {4, false}},
           {"\n", {0, false}},  // a bare line feed is no empty line
           {"\r\r\n", {0, false}},
           {"\r\n\n", {2, false}},
           {" \r\n", {0, false}},
       }) {
    EXPECT_EQ(emptyLinesAt(c.received), c.lead) << testing::PrintToString(std::string(c.received));
  }
}

}  // namespace
}  // namespace vk::request
