// The asset server over real loopback sockets: routes and headers, the 404
// and 301 answers, methods, activity stamps, keep-alive and the header
// time-out, many idle connections.
#include "server.hpp"

#include <gtest/gtest.h>

#include <future>
#include <regex>

#include "activity.hpp"
#include "launcher.hpp"
#include "routes.hpp"
#include "test_support.hpp"
#include "version.hpp"

namespace vk {
namespace {

using namespace std::chrono_literals;
using test::Client;
using test::Reply;

const std::string kNotFound = "404 page not found\n";
constexpr std::int64_t kOld = 12345;  // a stamp far in the past

bool stamped() { return activity::last() >= activity::wallSeconds() - 5; }

class ServerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<test::TestServer>(embeddedAssets()); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override { activity::stamp(kOld); }
  std::uint16_t port() const { return server_->port(); }
  static inline std::unique_ptr<test::TestServer> server_;
};

// Exactly these headers (plus Date and Content-Length), with these values and
// these spellings on the wire.
void expectHeaders(const Reply& r, std::vector<std::pair<std::string, std::string>> want,
                   const std::string& what) {
  ASSERT_EQ(r.headers.size(), want.size() + 2) << what;
  for (const auto& [name, value] : want) EXPECT_EQ(r.header(name), value) << what << ": " << name;
  const auto date = r.header("Date");
  ASSERT_TRUE(date) << what;
  EXPECT_TRUE(std::regex_match(*date, std::regex(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d\d:\d\d:\d\d GMT)")))
      << *date;
  EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size())) << what;
}

TEST_F(ServerTest, RouteTable) {
  const Assets a = embeddedAssets();
  const std::string js = "text/javascript; charset=utf-8";
  struct Row {
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string_view body;
    bool stamps;
  };
  const std::vector<Row> rows = {
      {"/__vendrakoli_version",
       {{"X-Vendrakoli", "1.3.8-khgt-notes-20261021"}, {"Content-Type", "text/plain; charset=utf-8"}},
       kVersionText, false},
      {"/de440s-engine.js", {{"Content-Type", js}, {"Cache-Control", "no-store"}}, a.engine, false},
      {"/de440s-data.js", {{"Content-Type", js}, {"Cache-Control", "no-store"}}, a.data, false},
      {"/",
       {{"Content-Type", "text/html; charset=utf-8"},
        {"Cache-Control", "no-store"},
        {"X-Content-Type-Options", "nosniff"}},
       a.page, true},
  };
  for (const Row& row : rows) {
    for (const std::string& target : {row.target, row.target + "?x=1&y"}) {
      activity::stamp(kOld);
      const Reply r = test::get(port(), target);
      EXPECT_EQ(r.status, 200u) << target;
      expectHeaders(r, row.headers, target);
      EXPECT_TRUE(r.body == row.body) << target;
      EXPECT_EQ(stamped(), row.stamps) << target;
    }
  }
  EXPECT_EQ(kVersionText.size(), 25u);
}

TEST_F(ServerTest, NotFoundAnswers) {
  for (const char* target : {"/index.html", "/de440s-data.js/", "/de440s-data.js/x", "/DE440S-DATA.JS",
                             "/favicon.ico", "/__vendrakoli_version/", "/%zz", "/a%2Fb"}) {
    activity::stamp(kOld);
    const Reply r = test::get(port(), target);
    EXPECT_EQ(r.status, 404u) << target;
    expectHeaders(r, {{"Content-Type", "text/plain; charset=utf-8"}, {"X-Content-Type-Options", "nosniff"}},
                  target);
    EXPECT_EQ(r.body, kNotFound) << target;
    EXPECT_EQ(r.body.size(), 19u);
    EXPECT_FALSE(stamped()) << target;
  }
}

TEST_F(ServerTest, RedirectsToTheCleanPath) {
  struct Case { const char* target; const char* location; };
  for (const Case& c : std::initializer_list<Case>{
           {"//de440s-data.js", "/de440s-data.js"},
           {"//de440s-data.js?q=1", "/de440s-data.js?q=1"},
           {"/./", "/"},
           {"/x/..", "/"},
           {"/%2e%2e/de440s-engine.js", "/de440s-engine.js"},
           {"/a//b/", "/a/b/"},
       }) {
    activity::stamp(kOld);
    const Reply r = test::get(port(), c.target);
    EXPECT_EQ(r.status, 301u) << c.target;
    EXPECT_EQ(r.header("Location"), c.location) << c.target;
    EXPECT_EQ(r.body, "");
    EXPECT_FALSE(stamped()) << c.target;  // not routed, so not the page
  }
}

TEST_F(ServerTest, AnyMethodGetsTheSameAnswer) {
  const Assets a = embeddedAssets();
  for (const char* method : {"GET", "POST", "PUT", "DELETE", "OPTIONS", "PATCH", "FOO"}) {
    Client c(port());
    const Reply r = c.request(method, "/de440s-engine.js", "Content-Length: 0\r\n");
    EXPECT_EQ(r.status, 200u) << method;
    EXPECT_TRUE(r.body == a.engine) << method;
    EXPECT_EQ(c.request(method, "/nope").status, 404u) << method;
  }
}

TEST_F(ServerTest, HeadGivesHeadersWithoutBody) {
  Client c(port());
  const Reply head = c.request("HEAD", "/");
  EXPECT_EQ(head.status, 200u);
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(head.header("Content-Length"), std::to_string(embeddedAssets().page.size()));
  EXPECT_EQ(head.header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(head.header("X-Content-Type-Options"), "nosniff");
  EXPECT_TRUE(stamped());
  // No stray body bytes: the next answer on the connection parses cleanly.
  const Reply next = c.request("GET", "/__vendrakoli_version");
  EXPECT_EQ(next.status, 200u);
  EXPECT_EQ(next.body, kVersionText);
}

TEST_F(ServerTest, PostBodyIsReadAndDiscarded) {
  const Assets a = embeddedAssets();
  const std::string body(300'000, 'b');
  Client d(port());
  d.send("POST /de440s-data.js HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body);
  Reply r = d.read();
  EXPECT_EQ(r.status, 200u);
  EXPECT_TRUE(r.body == a.data);
  d.send("POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
  r = d.read();
  EXPECT_EQ(r.status, 200u);
  EXPECT_TRUE(r.body == a.page);
  // Still in step: the connection answers the next request.
  EXPECT_EQ(d.request("GET", "/__vendrakoli_version").body, kVersionText);
}

TEST_F(ServerTest, ExpectContinueIsAnswered) {
  Client c(port());
  c.send("POST /de440s-engine.js HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n");
  const Reply interim = c.read();
  EXPECT_EQ(interim.status, 100u);
  c.send("abcd");
  const Reply r = c.read();
  EXPECT_EQ(r.status, 200u);
  EXPECT_TRUE(r.body == embeddedAssets().engine);
}

TEST_F(ServerTest, RangeIsIgnored) {
  const Assets a = embeddedAssets();
  Client c(port());
  const Reply r = c.request("GET", "/de440s-data.js", "Range: bytes=0-9\r\nIf-None-Match: *\r\n");
  EXPECT_EQ(r.status, 200u);
  EXPECT_FALSE(r.header("Content-Range"));
  EXPECT_TRUE(r.body == a.data);
}

TEST_F(ServerTest, WhichRequestsStampActivity) {
  struct Case { const char* method; const char* target; bool stamps; };
  for (const Case& c : std::initializer_list<Case>{
           {"GET", "/", true},
           {"GET", "/?x=1", true},
           {"HEAD", "/", true},
           {"POST", "/", true},
           {"GET", "http://127.0.0.1:8753/", true},
           {"GET", "/de440s-data.js", false},
           {"GET", "/de440s-engine.js", false},
           {"GET", "/__vendrakoli_version", false},
           {"GET", "/favicon.ico", false},
           {"GET", "/index.html", false},
           {"GET", "//", false},  // a redirect to "/", not a load of it
       }) {
    activity::stamp(kOld);
    Client client(port());
    client.request(c.method, c.target, std::string_view(c.method) == "POST" ? "Content-Length: 0\r\n" : "");
    EXPECT_EQ(stamped(), c.stamps) << c.method << " " << c.target;
  }
}

TEST_F(ServerTest, KeepAliveAndPipelining) {
  Client c(port());
  c.send("GET /__vendrakoli_version HTTP/1.1\r\nHost: x\r\n\r\nGET /nope HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(c.read().status, 200u);
  EXPECT_EQ(c.read().status, 404u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.request("GET", "/__vendrakoli_version").status, 200u);
}

TEST_F(ServerTest, ConnectionCloseIsHonoured) {
  Client c(port());
  const Reply r = c.request("GET", "/__vendrakoli_version", "Connection: close\r\n");
  EXPECT_EQ(r.status, 200u);
  EXPECT_EQ(r.header("Connection"), "close");
  EXPECT_EQ(c.readUntilClosed(), "");
}

TEST_F(ServerTest, MalformedHeadIsClosedWithoutAnswer) {
  Client c(port());
  c.send("THIS IS NOT HTTP\r\n\r\n");
  EXPECT_EQ(c.readUntilClosed(), "");
}

// One test, about 7 s: a silent connection and a half-sent head are closed at
// 5 s without an answer; an idle kept-alive connection outlives that; on a
// kept-alive connection the 5 s count from the first byte of the next head.
TEST_F(ServerTest, HeaderTimeoutOnlyForTheRequestHead) {
  const auto start = test::Clock::now();
  Client silent(port());
  Client partial(port());
  partial.send("GET / HTTP/1.1\r\nHost:");
  Client idle(port());
  EXPECT_EQ(idle.request("GET", "/__vendrakoli_version").status, 200u);
  Client trickle(port());
  EXPECT_EQ(trickle.request("GET", "/__vendrakoli_version").status, 200u);

  auto closedAfter = [start](Client& c) {
    return std::async(std::launch::async, [&c, start] {
      const std::string seen = c.readUntilClosed();
      return std::make_pair(test::secondsSince(start), seen);
    });
  };
  auto silentDone = closedAfter(silent);
  auto partialDone = closedAfter(partial);

  // At 2 s the kept-alive `trickle` starts its next head and keeps sending a
  // byte every 250 ms without finishing it: closed at about 7 s.
  std::this_thread::sleep_until(start + 2s);
  const std::string head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
  trickle.send(head);
  std::atomic<bool> stop{false};
  std::thread dripper([&] {
    while (!stop) {
      std::this_thread::sleep_for(250ms);
      boost::system::error_code ec;
      trickle.socket().write_some(boost::asio::buffer("a", 1), ec);
      if (ec) return;
    }
  });
  auto trickleDone = closedAfter(trickle);

  const auto [silentAt, silentSeen] = silentDone.get();
  const auto [partialAt, partialSeen] = partialDone.get();
  EXPECT_NEAR(silentAt, 5.0, 0.5);
  EXPECT_EQ(silentSeen, "");
  EXPECT_NEAR(partialAt, 5.0, 0.5);
  EXPECT_EQ(partialSeen, "");

  // Past 5 s the idle kept-alive connection still answers.
  std::this_thread::sleep_until(start + 5800ms);
  const Reply again = idle.request("GET", "/__vendrakoli_version");
  EXPECT_EQ(again.status, 200u);

  const auto [trickleAt, trickleSeen] = trickleDone.get();
  stop = true;
  dripper.join();
  EXPECT_NEAR(trickleAt, 7.0, 0.5);
  EXPECT_EQ(trickleSeen, "");
}

TEST_F(ServerTest, ManyIdleKeptAliveConnectionsDoNotBlockAPageLoad) {
  constexpr int kIdle = 250;
  std::vector<std::unique_ptr<Client>> idle;
  for (int i = 0; i < kIdle; ++i) {
    idle.push_back(std::make_unique<Client>(port()));
    ASSERT_EQ(idle.back()->request("GET", "/__vendrakoli_version").status, 200u) << i;
  }
  // Half of them also hold an unanswered, unfinished head.
  for (int i = 0; i < kIdle; i += 2) idle[i]->send("GET / HTTP/1.1\r\n");
  const Assets a = embeddedAssets();
  const auto start = test::Clock::now();
  Client page(port());
  EXPECT_TRUE(page.request("GET", "/").body == a.page);
  EXPECT_TRUE(page.request("GET", "/de440s-data.js").body == a.data);
  EXPECT_TRUE(page.request("GET", "/de440s-engine.js").body == a.engine);
  EXPECT_LT(test::secondsSince(start), 1.0);
  // The idle ones that sent nothing further are still served.
  for (int i = 1; i < kIdle; i += 2)
    EXPECT_EQ(idle[i]->request("GET", "/__vendrakoli_version").status, 200u) << i;
}

TEST(Listen, BindsWithoutAddressReuseAndRefusesAHeldPort) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor first(io), second(io);
  ASSERT_FALSE(listenOn(first, {boost::asio::ip::address_v4::loopback(), 0}));
  boost::asio::socket_base::reuse_address reuse;
  first.get_option(reuse);
  EXPECT_FALSE(reuse.value());
  const auto ec = listenOn(second, {boost::asio::ip::address_v4::loopback(), first.local_endpoint().port()});
  EXPECT_TRUE(ec);
  EXPECT_FALSE(second.is_open());
}

TEST(Listen, RefusesAPortHeldWithAddressReuse) {
  boost::asio::io_context io;
  // The holder sets SO_REUSEADDR itself (Asio's default); ours must still fail.
  boost::asio::ip::tcp::acceptor holder(io, {boost::asio::ip::address_v4::loopback(), 0});
  boost::asio::ip::tcp::acceptor ours(io);
  EXPECT_TRUE(listenOn(ours, {boost::asio::ip::address_v4::loopback(), holder.local_endpoint().port()}));
}

}  // namespace
}  // namespace vk
