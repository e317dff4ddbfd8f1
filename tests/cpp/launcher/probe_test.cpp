// The version probe: its judgement and redirect rule as pure functions, and
// the real client against scripted holders on loopback.
#include "probe.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"
#include "version.hpp"

namespace vk::probe {
namespace {

using namespace std::chrono_literals;
using test::FakeHolder;
using test::redirects;
using test::versionAnswer;

const std::string kVersion(kVersionText);

TEST(IsOurVersion, StatusAndExactValue) {
  EXPECT_TRUE(isOurVersion(200, kVersionText));
  EXPECT_FALSE(isOurVersion(500, kVersionText));
  EXPECT_FALSE(isOurVersion(204, kVersionText));
  EXPECT_FALSE(isOurVersion(200, std::nullopt));
  EXPECT_FALSE(isOurVersion(200, ""));
  EXPECT_FALSE(isOurVersion(200, "1.3.8-KHGT-notes-20261021"));   // letter case differs
  EXPECT_FALSE(isOurVersion(200, "1.3.8-khgt-notes-20261021x"));  // one character more
  EXPECT_FALSE(isOurVersion(200, "1.3.8-khgt-notes-2026102"));    // one character less
  EXPECT_FALSE(isOurVersion(200, "1.3.7-khgt-notes-20261021"));
}

TEST(NextStep, Table) {
  using K = Step::Kind;
  const std::string o = "127.0.0.1:8753";
  struct Case {
    unsigned status;
    std::optional<std::string_view> loc;
    const char* current;
    Step want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {200, std::nullopt, "/v", {K::Judge, {}}},
           {200, "/x", "/v", {K::Judge, {}}},
           {500, std::nullopt, "/v", {K::Judge, {}}},
           {300, "/x", "/v", {K::Judge, {}}},
           {304, "/x", "/v", {K::Judge, {}}},
           {301, std::nullopt, "/v", {K::Judge, {}}},  // no Location: judged, fails
           {301, "/x", "/v", {K::Follow, "/x"}},
           {302, "/x?y#f", "/v", {K::Follow, "/x?y"}},
           {303, "x", "/a/b", {K::Follow, "/a/x"}},
           {307, "?q", "/a/b?z", {K::Follow, "/a/b?q"}},
           {308, "", "/a/b?z", {K::Follow, "/a/b?z"}},
           {301, "http://127.0.0.1:8753/y", "/v", {K::Follow, "/y"}},
           {301, "HTTP://127.0.0.1:8753", "/v", {K::Follow, "/"}},
           {301, "//127.0.0.1:8753/z?k", "/v", {K::Follow, "/z?k"}},
           {301, "http://127.0.0.1:9999/y", "/v", {K::Fail, {}}},
           {301, "http://127.0.0.1/y", "/v", {K::Fail, {}}},
           {301, "http://localhost:8753/y", "/v", {K::Fail, {}}},
           {301, "https://127.0.0.1:8753/y", "/v", {K::Fail, {}}},
           {301, "mailto:x@y", "/v", {K::Fail, {}}},
           {301, "/a b", "/v", {K::Fail, {}}},
       }) {
    EXPECT_EQ(nextStep(c.status, c.loc, c.current, o), c.want)
        << c.status << " " << c.loc.value_or("(none)") << " from " << c.current;
  }
}

boost::asio::ip::tcp::endpoint at(const FakeHolder& h) {
  return {boost::asio::ip::address_v4::loopback(), h.port()};
}

struct ClientCase {
  const char* name;
  FakeHolder::Script script;
  bool matches;
};

// A generous budget: an answer must decide long before it runs out, however
// loaded the machine; only a silent holder uses it up.
constexpr auto kLongTimeout = 20s;
constexpr double kWellBeforeTheTimeout = 10.0;

TEST(ProbeVersion, AgainstScriptedHolders) {
  const std::vector<ClientCase> cases = {
      {"same version", [](auto&) { return versionAnswer(); }, true},
      {"header name in lower case", [](auto&) { return versionAnswer("x-vendrakoli"); }, true},
      {"header name in upper case", [](auto&) { return versionAnswer("X-VENDRAKOLI"); }, true},
      {"another version", [](auto&) { return versionAnswer(kVersionHeader, "1.3.7-other"); }, false},
      {"value in another case", [](auto&) { return versionAnswer(kVersionHeader, "1.3.8-KHGT-NOTES-20261021"); }, false},
      {"value one character longer", [](auto&) { return versionAnswer(kVersionHeader, kVersion + "0"); }, false},
      {"no header", [](auto&) { return FakeHolder::answer(200, ""); }, false},
      {"status 500", [](auto&) { return versionAnswer(kVersionHeader, kVersionText, 500); }, false},
      {"first of two values counts",
       [](auto&) { return FakeHolder::answer(200, "X-Vendrakoli: " + kVersion + "\r\nX-Vendrakoli: other\r\n"); },
       true},
      {"second of two values does not",
       [](auto&) { return FakeHolder::answer(200, "X-Vendrakoli: other\r\nX-Vendrakoli: " + kVersion + "\r\n"); },
       false},
      {"malformed answer", [](auto&) { return std::string("garbage\r\n\r\n"); }, false},
      {"closed without answer", [](auto&) { return std::string(); }, false},
      {"10 redirects", redirects(10), true},
      {"11 redirects", redirects(11), false},
      {"redirect to another origin",
       [](const std::string& t) -> std::optional<std::string> {
         if (t == kVersionPath) return FakeHolder::answer(302, "Location: http://127.0.0.2:1/\r\n");
         return versionAnswer();
       },
       false},
  };
  for (const ClientCase& c : cases) {
    FakeHolder holder(0, c.script);
    const auto start = test::Clock::now();
    EXPECT_EQ(probeVersion(at(holder), kLongTimeout), c.matches) << c.name;
    EXPECT_LT(test::secondsSince(start), kWellBeforeTheTimeout) << c.name;
  }
}

TEST(ProbeVersion, EachRedirectIsOneGet) {
  FakeHolder holder(0, redirects(10));
  EXPECT_TRUE(probeVersion(at(holder)));
  EXPECT_EQ(holder.requests(), 11);
}

// The silent holder gets the whole budget and no more: a lower bound, which
// holds however slow the machine, and a generous upper one.
TEST(ProbeVersion, SilentHolderGivesUpAtTheTimeout) {
  FakeHolder holder(0, [](auto&) { return std::nullopt; });
  const auto start = test::Clock::now();
  EXPECT_FALSE(probeVersion(at(holder), 300ms));
  const double took = test::secondsSince(start);
  EXPECT_GE(took, 0.3);
  EXPECT_LT(took, kWellBeforeTheTimeout);
}

TEST(ProbeVersion, TheLauncherWaits700ms) { EXPECT_EQ(kProbeTimeout, 700ms); }

TEST(ProbeVersion, TimeoutCoversTheWholeExchange) {
  // Redirects that each take a while, then the version: with a budget per hop
  // the probe would get there, with one budget for the whole exchange it must
  // not. Each hop alone stays well inside the budget.
  static constexpr auto kBudget = 600ms;
  FakeHolder holder(0, [](const std::string& t) -> std::optional<std::string> {
    const int hop = t == kVersionPath ? 0 : std::stoi(t.substr(2));
    if (hop < 6) {
      std::this_thread::sleep_for(kBudget / 4);
      return FakeHolder::answer(301, "Location: /r" + std::to_string(hop + 1) + "\r\n");
    }
    return versionAnswer();
  });
  EXPECT_FALSE(probeVersion(at(holder), kBudget));
  EXPECT_LT(holder.requests(), 6);
}

TEST(ProbeVersion, BodyIsNeverRead) {
  // The head promises a body that never comes; only the head decides.
  FakeHolder holder(0, [](auto&) {
    return "HTTP/1.1 200 OK\r\nX-Vendrakoli: " + kVersion + "\r\nContent-Length: 100000000\r\n\r\npartial";
  });
  const auto start = test::Clock::now();
  EXPECT_TRUE(probeVersion(at(holder), kLongTimeout));
  EXPECT_LT(test::secondsSince(start), kWellBeforeTheTimeout);
}

TEST(ProbeVersion, NothingListeningFailsAtOnce) {
  boost::asio::ip::tcp::endpoint free;
  {
    FakeHolder holder(0, [](auto&) { return std::nullopt; });
    free = at(holder);
  }
  const auto start = test::Clock::now();
  EXPECT_FALSE(probeVersion(free, kLongTimeout));
  EXPECT_LT(test::secondsSince(start), kWellBeforeTheTimeout);
}

}  // namespace
}  // namespace vk::probe
