// The router's pure decisions: target splitting, decoding, cleaning, routing.
#include "routes.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vk::routes {
namespace {

TEST(CleanPath, Table) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The cases of a standard HTTP router's path cleaning (trailing slash kept).
  for (const Case& c : std::initializer_list<Case>{
           {"/", "/"},
           {"", "/"},
           {"//", "/"},
           {"/de440s-data.js", "/de440s-data.js"},
           {"//de440s-data.js", "/de440s-data.js"},
           {"/de440s-data.js/", "/de440s-data.js/"},
           {"/a//b", "/a/b"},
           {"/a/b//", "/a/b/"},
           {"/./", "/"},
           {"/.", "/"},
           {"/a/.", "/a"},
           {"/a/./b", "/a/b"},
           {"/a/./", "/a/"},
           {"/..", "/"},
           {"/../x", "/x"},
           {"/a/..", "/"},
           {"/a/../", "/"},
           {"/a/b/../c", "/a/c"},
           {"/a/b/../../../c", "/c"},
           {"/...", "/..."},
           {"/a..b/.c", "/a..b/.c"},
       }) {
    EXPECT_EQ(cleanPath(c.in), c.out) << c.in;
    EXPECT_EQ(cleanPath(cleanPath(c.in)), cleanPath(c.in)) << "idempotent: " << c.in;
  }
}

TEST(PercentDecode, Table) {
  EXPECT_EQ(percentDecode("/a%20b"), "/a b");
  EXPECT_EQ(percentDecode("/%2F%2f"), "///");
  EXPECT_EQ(percentDecode("/%2e%2E"), "/..");
  EXPECT_EQ(percentDecode("/a+b"), "/a+b");
  EXPECT_EQ(percentDecode("/%00"), std::string("/\0", 2));
  EXPECT_EQ(percentDecode("/%zz"), std::nullopt);
  EXPECT_EQ(percentDecode("/%"), std::nullopt);
  EXPECT_EQ(percentDecode("/%4"), std::nullopt);
  EXPECT_EQ(percentDecode("/%4g"), std::nullopt);
}

TEST(EscapePath, RoundTripsThroughDecoding) {
  for (const std::string& p : std::vector<std::string>{"/", "/a b", "/a%b", "/a?b#c", std::string("/\0\r\n\x7f\xff", 7),
                                                       "/x:y@z!$&'()*+,;=~-._"}) {
    const std::string e = escapePath(p);
    EXPECT_EQ(percentDecode(e), p);
    for (char ch : e) {
      const auto c = static_cast<unsigned char>(ch);
      EXPECT_TRUE(c > 0x20 && c < 0x7f && c != '?' && c != '#') << e;
    }
  }
  EXPECT_EQ(escapePath("/a b?c"), "/a%20b%3Fc");
  EXPECT_EQ(escapePath("/de440s-data.js"), "/de440s-data.js");
}

TEST(SplitTarget, Forms) {
  auto t = splitTarget("/x?a=1?b");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->path, "/x");
  EXPECT_EQ(t->query, "a=1?b");
  EXPECT_TRUE(t->hasQuery);
  t = splitTarget("/x?");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->hasQuery);
  EXPECT_EQ(t->query, "");
  t = splitTarget("HTTP://127.0.0.1:8753/de440s-data.js?z");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->path, "/de440s-data.js");
  EXPECT_EQ(t->query, "z");
  t = splitTarget("http://127.0.0.1:8753");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->path, "/");
  EXPECT_FALSE(splitTarget("*"));
  EXPECT_FALSE(splitTarget("x/y"));
  EXPECT_FALSE(splitTarget(""));
}

TEST(SplitTarget, AuthorityOnlyInTheAbsoluteForm) {
  EXPECT_EQ(splitTarget("/x")->authority, std::nullopt);
  EXPECT_EQ(splitTarget("http://Evil.Example:80/x?q")->authority, "Evil.Example:80");
  EXPECT_EQ(splitTarget("http://127.0.0.1:8753")->authority, "127.0.0.1:8753");
  EXPECT_EQ(splitTarget("http://127.0.0.1:8753?q")->authority, "127.0.0.1:8753");
}

TEST(IsOwnHost, LoopbackAddressOrLocalhostWithTheListeningPort) {
  struct Case {
    const char* host;
    bool own;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"127.0.0.1:8753", true},
           {"localhost:8753", true},
           {"LOCALHOST:8753", true},
           {"LocalHost:8753", true},
           {"127.0.0.1", false},
           {"localhost", false},
           {"127.0.0.1:8754", false},
           {"127.0.0.1:875", false},
           {"127.0.0.1:08753", false},
           {"127.0.0.1:8753 ", false},
           {"127.0.0.1:8753.evil.example", false},
           {"localhost.evil.example:8753", false},
           {"evil.example:8753", false},
           {"127.0.0.2:8753", false},
           {"[::1]:8753", false},
           {"", false},
       }) {
    EXPECT_EQ(isOwnHost(c.host, 8753), c.own) << c.host;
  }
}

TEST(RouteFor, ExactPathsThenCatchAll) {
  EXPECT_EQ(routeFor("/__vendrakoli_version"), Answer::Version);
  EXPECT_EQ(routeFor("/de440s-engine.js"), Answer::Engine);
  EXPECT_EQ(routeFor("/de440s-data.js"), Answer::Data);
  EXPECT_EQ(routeFor("/"), Answer::Page);
  for (const char* p : {"/index.html", "/de440s-data.js/", "/de440s-data.js/x", "/DE440S-DATA.JS",
                        "/favicon.ico", "/__vendrakoli_version/", "/de440s-engine.jsx"})
    EXPECT_EQ(routeFor(p), Answer::NotFound) << p;
}

TEST(Choose, Table) {
  struct Case {
    const char* target;
    Answer answer;
    const char* location;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"/", Answer::Page, ""},
           {"/?x=1", Answer::Page, ""},
           {"/__vendrakoli_version", Answer::Version, ""},
           {"/de440s-engine.js?v=2", Answer::Engine, ""},
           {"/de440s-data.js", Answer::Data, ""},
           {"/%64e440s-data.js", Answer::Data, ""},  // decoded path routes
           {"/index.html", Answer::NotFound, ""},
           {"/DE440S-DATA.JS", Answer::NotFound, ""},
           {"/a%2Fb", Answer::NotFound, ""},  // "/a/b": clean, not a route
           {"/%zz", Answer::NotFound, ""},
           {"*", Answer::NotFound, ""},
           {"//de440s-data.js", Answer::Redirect, "/de440s-data.js"},
           {"//de440s-data.js?q=1&r", Answer::Redirect, "/de440s-data.js?q=1&r"},
           {"/./de440s-engine.js", Answer::Redirect, "/de440s-engine.js"},
           {"/x/../", Answer::Redirect, "/"},
           {"/..?a", Answer::Redirect, "/?a"},
           {"/%2e%2e/de440s-data.js", Answer::Redirect, "/de440s-data.js"},
           {"/a%2F%2Fb", Answer::Redirect, "/a/b"},
           {"/%2F", Answer::Redirect, "/"},
           {"//a%20b/", Answer::Redirect, "/a%20b/"},
           {"//a%3Fb", Answer::Redirect, "/a%3Fb"},
           {"http://127.0.0.1:8753//de440s-data.js", Answer::Redirect, "/de440s-data.js"},
           {"http://127.0.0.1:8753/", Answer::Page, ""},
       }) {
    EXPECT_EQ(choose(c.target), (Choice{c.answer, c.location})) << c.target;
  }
}

TEST(Choose, RedirectTargetsAreFinal) {
  for (const char* t : {"//de440s-data.js", "/%2e%2e/x", "/a%2F%2Fb?q", "//a%3Fb%25", "/./%2F./"}) {
    const Choice first = choose(t);
    ASSERT_EQ(first.answer, Answer::Redirect) << t;
    EXPECT_NE(choose(first.location).answer, Answer::Redirect) << t << " -> " << first.location;
  }
}

TEST(StampsActivity, OnlyThePage) {
  EXPECT_TRUE(stampsActivity(Answer::Page));
  for (Answer a : {Answer::Version, Answer::Engine, Answer::Data, Answer::NotFound, Answer::Redirect})
    EXPECT_FALSE(stampsActivity(a));
}

TEST(HttpDate, ImfFixdate) {
  EXPECT_EQ(httpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(httpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
  EXPECT_EQ(httpDate(1798761599), "Thu, 31 Dec 2026 23:59:59 GMT");
  EXPECT_EQ(httpDate(1709164800), "Thu, 29 Feb 2024 00:00:00 GMT");
}

}  // namespace
}  // namespace vk::routes
