// The asset server over real loopback sockets: routes and headers, the 404
// and 301 answers, methods, activity stamps, keep-alive and the header
// time-out, many idle connections, and the requests it refuses.
#include "server.hpp"

#include <gtest/gtest.h>

#include <poll.h>

#include <array>
#include <atomic>
#include <filesystem>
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
constexpr std::int64_t kOld = -1'000'000;  // a stamp far in the past of the monotonic clock

bool stamped() { return activity::last() >= activity::nowSeconds() - 5; }

using Headers = std::vector<std::pair<std::string, std::string>>;

// What every answer carries.
const Headers kCommon = {{"X-Content-Type-Options", "nosniff"},
                         {"Cross-Origin-Resource-Policy", "same-origin"},
                         {"Referrer-Policy", "no-referrer"}};

Headers withCommon(Headers h) {
  h.insert(h.end(), kCommon.begin(), kCommon.end());
  return h;
}

// The page's policy, as a careful local server sends it.
const std::string kPagePolicy =
    "default-src 'self'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; worker-src blob:; frame-ancestors 'none'; base-uri 'none'; "
    "form-action 'none'";

class ServerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<test::TestServer>(Assets::embedded()); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override { activity::stamp(kOld); }
  std::uint16_t port() const { return server_->port(); }
  static inline std::unique_ptr<test::TestServer> server_;
};

// Exactly these headers (plus Date and Content-Length), with these values and
// these spellings on the wire.
void expectHeaders(const Reply& r, Headers want, const std::string& what) {
  ASSERT_EQ(r.headers.size(), want.size() + 2) << what;
  for (const auto& [name, value] : want) EXPECT_EQ(r.header(name), value) << what << ": " << name;
  const auto date = r.header("Date");
  ASSERT_TRUE(date) << what;
  EXPECT_TRUE(std::regex_match(*date, std::regex(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d\d:\d\d:\d\d GMT)")))
      << *date;
  EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size())) << what;
}

TEST_F(ServerTest, RouteTable) {
  const Assets a = Assets::embedded();
  const std::string js = "text/javascript; charset=utf-8";
  struct Row {
    std::string target;
    Headers headers;
    std::string_view body;
    bool stamps;
  };
  const std::vector<Row> rows = {
      {"/__vendrakoli_version",
       withCommon({{"X-Vendrakoli", "1.3.8-khgt-notes-20261021"},
                   {"Content-Type", "text/plain; charset=utf-8"},
                   {"Cache-Control", "no-store"}}),
       kVersionText,
       false},
      {"/de440s-engine.js", withCommon({{"Content-Type", js}, {"Cache-Control", "no-store"}}), a.engine, false},
      {"/de440s-data.js", withCommon({{"Content-Type", js}, {"Cache-Control", "no-store"}}), a.data, false},
      {"/",
       withCommon({{"Content-Type", "text/html; charset=utf-8"},
                   {"Cache-Control", "no-store"},
                   {"Content-Security-Policy", kPagePolicy},
                   {"X-Frame-Options", "DENY"}}),
       a.page,
       true},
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
    expectHeaders(r, withCommon({{"Content-Type", "text/plain; charset=utf-8"}}), target);
    EXPECT_EQ(r.body, kNotFound) << target;
    EXPECT_EQ(r.body.size(), 19u);
    EXPECT_FALSE(stamped()) << target;
  }
}

TEST_F(ServerTest, RedirectsToTheCleanPath) {
  struct Case {
    const char* target;
    const char* location;
  };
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
  const Assets a = Assets::embedded();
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
  EXPECT_EQ(head.header("Content-Length"), std::to_string(Assets::embedded().page.size()));
  EXPECT_EQ(head.header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(head.header("X-Content-Type-Options"), "nosniff");
  EXPECT_TRUE(stamped());
  // No stray body bytes: the next answer on the connection parses cleanly.
  const Reply next = c.request("GET", "/__vendrakoli_version");
  EXPECT_EQ(next.status, 200u);
  EXPECT_EQ(next.body, kVersionText);
}

TEST_F(ServerTest, PostBodyIsReadAndDiscarded) {
  const Assets a = Assets::embedded();
  const std::string body(300'000, 'b');
  Client d(port());
  d.send("POST /de440s-data.js HTTP/1.1\r\n" + d.hostLine() + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body);
  Reply r = d.read();
  EXPECT_EQ(r.status, 200u);
  EXPECT_TRUE(r.body == a.data);
  d.send("POST / HTTP/1.1\r\n" + d.hostLine() + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
  r = d.read();
  EXPECT_EQ(r.status, 200u);
  EXPECT_TRUE(r.body == a.page);
  // Still in step: the connection answers the next request.
  EXPECT_EQ(d.request("GET", "/__vendrakoli_version").body, kVersionText);
}

// A trailer within the head's limit is read like the rest of the body, and a
// final coding of chunked after another one is a chunked body.
TEST_F(ServerTest, ChunkedBodiesWithinTheLimitsAreRead) {
  const Assets a = Assets::embedded();
  Client c(port());
  c.send("POST / HTTP/1.1\r\n" + c.hostLine() + "Transfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nX-T: " +
         std::string(kHeadLimit - 100, 't') + "\r\n\r\n");
  Reply r = c.read();
  EXPECT_EQ(r.status, 200u);
  EXPECT_TRUE(r.body == a.page);
  c.send("POST /nope HTTP/1.1\r\n" + c.hostLine() + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\nzz\r\n0\r\n\r\n");
  EXPECT_EQ(c.read().status, 404u);
  EXPECT_EQ(c.request("GET", "/__vendrakoli_version").body, kVersionText);
}

TEST_F(ServerTest, ExpectContinueIsAnswered) {
  Client c(port());
  c.send("POST /de440s-engine.js HTTP/1.1\r\n" + c.hostLine() + "Content-Length: 4\r\nExpect: 100-continue\r\n\r\n");
  const Reply interim = c.read();
  EXPECT_EQ(interim.status, 100u);
  c.send("abcd");
  const Reply r = c.read();
  EXPECT_EQ(r.status, 200u);
  EXPECT_TRUE(r.body == Assets::embedded().engine);
}

TEST_F(ServerTest, RangeIsIgnored) {
  const Assets a = Assets::embedded();
  Client c(port());
  const Reply r = c.request("GET", "/de440s-data.js", "Range: bytes=0-9\r\nIf-None-Match: *\r\n");
  EXPECT_EQ(r.status, 200u);
  EXPECT_FALSE(r.header("Content-Range"));
  EXPECT_TRUE(r.body == a.data);
}

TEST_F(ServerTest, WhichRequestsStampActivity) {
  const std::string absolute = "http://127.0.0.1:" + std::to_string(port()) + "/";
  struct Case {
    std::string method;
    std::string target;
    bool stamps;
  };
  for (const Case& c : std::vector<Case>{
           {"GET", "/", true},
           {"GET", "/?x=1", true},
           {"HEAD", "/", true},
           {"POST", "/", true},
           {"GET", absolute, true},
           {"GET", "/de440s-data.js", false},
           {"GET", "/de440s-engine.js", false},
           {"GET", "/__vendrakoli_version", false},
           {"GET", "/favicon.ico", false},
           {"GET", "/index.html", false},
           {"GET", "//", false},  // a redirect to "/", not a load of it
       }) {
    activity::stamp(kOld);
    Client client(port());
    client.request(c.method, c.target, c.method == "POST" ? "Content-Length: 0\r\n" : "");
    EXPECT_EQ(stamped(), c.stamps) << c.method << " " << c.target;
  }
}

// Only the browser's own navigation to the page keeps the launcher alive; a
// request without Sec-Fetch fields (an older browser) is believed.
TEST_F(ServerTest, OnlyANavigationStampsThePage) {
  struct Case {
    std::string fields;
    bool stamps;
  };
  for (const Case& c : std::vector<Case>{
           {"", true},
           {"Sec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n", true},
           {"Sec-Fetch-Mode: navigate\r\n", true},
           {"Sec-Fetch-Dest: document\r\n", true},
           {"Sec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\n", false},  // <img src> on another page
           {"Sec-Fetch-Mode: no-cors\r\n", false},
           {"Sec-Fetch-Mode: cors\r\nSec-Fetch-Dest: empty\r\n", false},  // fetch()
           {"Sec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: iframe\r\n", false},
           {"Sec-Fetch-Dest: script\r\n", false},
           // Speculation rules on a page of another origin: a prefetch or a
           // prerender looks like a navigation but for its purpose.
           {"Sec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\nSec-Purpose: prefetch\r\n", false},
           {"Sec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\nSec-Purpose: prefetch;prerender\r\n", false},
           {"Sec-Purpose: prefetch;anonymous-client-ip\r\n", false},
       }) {
    activity::stamp(kOld);
    Client client(port());
    const Reply r = client.request("GET", "/", c.fields);
    EXPECT_EQ(r.status, 200u) << c.fields;
    EXPECT_TRUE(r.body == Assets::embedded().page) << c.fields;
    EXPECT_EQ(stamped(), c.stamps) << c.fields;
  }
}

TEST_F(ServerTest, KeepAliveAndPipelining) {
  Client c(port());
  c.send("GET /__vendrakoli_version HTTP/1.1\r\n" + c.hostLine() + "\r\nGET /nope HTTP/1.1\r\n" + c.hostLine() +
         "\r\n");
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

// The status of a refusal and nothing after it: the server closes.
void expectRefusedThenClosed(Client& c, unsigned status, const std::string& what) {
  const Reply r = c.read();
  EXPECT_EQ(r.status, status) << what;
  EXPECT_EQ(r.header("Connection"), "close") << what;
  EXPECT_EQ(r.header("Content-Type"), "text/plain; charset=utf-8") << what;
  EXPECT_EQ(r.body.substr(0, 4), std::to_string(status) + " ") << what;
  EXPECT_EQ(c.readUntilClosed(), "") << what;
}

TEST_F(ServerTest, MalformedHeadsGetAStatusThenClose) {
  struct Case {
    std::string head;
    unsigned status;
  };
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port()) + "\r\n";
  for (const Case& c : std::vector<Case>{
           {"THIS IS NOT HTTP\r\n\r\n", 400},
           {"GET / HTTP/1.1\r\nNo colon here\r\n\r\n", 400},
           {"GET / HTTP/1.1\n" + host + "\n", 400},  // bare line feeds
           {"GET / HTTP/1.1\r\n" + host + "Content-Length: 1x\r\n\r\n", 400},
           {"GET / HTTP/1.1\r\n" + host + "Content-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
           {"GET / HTTP/x.1\r\n" + host + "\r\n", 400},
           {"GET / HTTP/1.1 \r\n" + host + "\r\n", 400},
           {"GET / HTTP/2.0\r\n" + host + "\r\n", 505},
           {"GET / HTTP/0.9\r\n" + host + "\r\n", 505},
           {"GET / HTTP/3.0\r\n" + host + "\r\n", 505},
           // A body whose length cannot be known: its bytes must not be read
           // as a next request.
           {"POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: xchunked\r\n\r\nGET /x HTTP/1.1\r\n" + host + "\r\n", 400},
           {"POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked, identity\r\n\r\n0\r\n\r\n", 400},
           {"POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: identity\r\n\r\n", 400},
       }) {
    activity::stamp(kOld);
    Client client(port());
    client.send(c.head);
    expectRefusedThenClosed(client, c.status, c.head);
    EXPECT_FALSE(stamped()) << c.head;
  }
}

// Empty lines ahead of a request line are skipped (RFC 9112, section 2.2),
// wherever the pieces of the stream happen to break; anything else before it
// is no request line.
TEST_F(ServerTest, EmptyLinesBeforeARequestLineAreIgnored) {
  const std::string head = "GET /__vendrakoli_version HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port()) + "\r\n\r\n";
  const auto emptyLines = [](std::size_t bytes) {
    std::string lines;
    while (lines.size() < bytes) lines += "\r\n";
    return lines;
  };
  struct Case {
    std::string name;
    std::vector<std::string> pieces;  // sent one by one, a moment apart
    unsigned status;
  };
  for (const Case& c : std::vector<Case>{
           {"one", {"\r\n" + head}, 200},
           {"three", {"\r\n\r\n\r\n" + head}, 200},
           {"alone, then the request", {"\r\n", head}, 200},
           {"split inside the line end", {"\r", "\n\r", "\n" + head}, 200},
           {"after an answered request", {head + "\r\n" + head}, 200},
           {"a bare line feed", {"\n" + head}, 400},
           {"a carriage return alone", {"\r\r\n" + head}, 400},
           {"more than a head's worth", {emptyLines(kHeadLimit + 2) + head}, 431},
       }) {
    Client client(port());
    for (const std::string& piece : c.pieces) {
      client.send(piece);
      std::this_thread::sleep_for(20ms);
    }
    const Reply r = client.read();
    EXPECT_EQ(r.status, c.status) << c.name;
    if (c.status == 200) {
      EXPECT_EQ(r.body, kVersionText) << c.name;
      if (c.name == "after an answered request") EXPECT_EQ(client.read().body, kVersionText) << c.name;
    }
  }
}

// The head limit holds to the byte, whatever the request line's share of it
// (the HTTP library's own limit leaves the request line out), with empty
// lines before it counted in.
TEST_F(ServerTest, TheHeadLimitIsExact) {
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port()) + "\r\n";
  // A head of `size` bytes in all: the target, then a padding field.
  const auto headOf = [&](const std::string& lead, const std::string& target, std::size_t size) {
    const std::string start = lead + "GET " + target + " HTTP/1.1\r\n" + host + "X-Pad: ";
    return start + std::string(size - start.size() - 4, 'p') + "\r\n\r\n";
  };
  const std::string longTarget = "/?" + std::string(400, 'q');
  const std::string longerTarget = "/?" + std::string(5000, 'q');
  struct Case {
    std::string lead;
    std::string target;
    std::size_t size;
    unsigned status;
  };
  for (const Case& c : std::vector<Case>{
           {"", "/", kHeadLimit, 200},
           {"", "/", kHeadLimit + 1, 431},
           {"", longTarget, kHeadLimit, 200},
           {"", longTarget, kHeadLimit + 1, 431},
           {"", longerTarget, kHeadLimit, 200},
           {"", longerTarget, kHeadLimit + 1, 431},
           {"", longerTarget, kHeadLimit + 500, 431},
           {"\r\n", "/", kHeadLimit, 200},
           {"\r\n", "/", kHeadLimit + 1, 431},
       }) {
    const std::string what = std::to_string(c.target.size()) + "-byte target, " + std::to_string(c.size) + " bytes";
    const std::string head = headOf(c.lead, c.target, c.size);
    ASSERT_EQ(head.size(), c.size) << what;
    activity::stamp(kOld);
    Client client(port());
    client.send(head);
    const Reply r = client.read();
    EXPECT_EQ(r.status, c.status) << what;
    if (c.status == 200) {
      EXPECT_TRUE(r.body == Assets::embedded().page) << what;
    } else {
      EXPECT_EQ(r.header("Connection"), "close") << what;
      EXPECT_FALSE(stamped()) << what;
    }
  }
}

// Only requests that name this server by its loopback address or "localhost"
// and its own port are served; a page of another site that reaches the
// loopback address through its own host name is turned away unstamped.
TEST_F(ServerTest, OnlyRequestsForThisServerAreServed) {
  const std::string p = std::to_string(port());
  const std::string other = std::to_string(port() == 65535 ? 1 : port() + 1);
  struct Case {
    std::string fields;
    std::string target;
    unsigned status;
  };
  for (const Case& c : std::vector<Case>{
           {"Host: 127.0.0.1:" + p, "/", 200},
           {"Host: localhost:" + p, "/", 200},
           {"Host: LocalHost:" + p, "/", 200},
           {"host: 127.0.0.1:" + p, "/", 200},
           {"Host: 127.0.0.1:" + p, "http://localhost:" + p + "/", 200},
           {"Host: evil.example", "/", 421},
           {"Host: evil.example:" + p, "/", 421},
           {"Host: 127.0.0.1", "/", 421},
           {"Host: localhost", "/", 421},
           {"Host: 127.0.0.1:" + other, "/", 421},
           {"Host: 127.0.0.1:0" + p, "/", 421},
           {"Host: 127.0.0.1:" + p + ".evil.example", "/", 421},
           {"Host: 127.0.0.2:" + p, "/", 421},
           {"Host: 127.0.0.1:" + p, "http://evil.example/", 421},
           {"Host: 127.0.0.1:" + p, "http://127.0.0.1:" + other + "/", 421},
           {"Host: ", "/", 421},
           {"X-None: 1", "/", 400},
           {"Host: 127.0.0.1:" + p + "\r\nHost: 127.0.0.1:" + p, "/", 400},
       }) {
    activity::stamp(kOld);
    Client client(port());
    client.send("GET " + c.target + " HTTP/1.1\r\n" + c.fields + "\r\n\r\n");
    const std::string what = c.fields + " " + c.target;
    if (c.status == 200) {
      const Reply r = client.read();
      EXPECT_EQ(r.status, 200u) << what;
      EXPECT_TRUE(stamped()) << what;
      continue;
    }
    expectRefusedThenClosed(client, c.status, what);
    EXPECT_FALSE(stamped()) << what;
  }
}

// One oversized request must end only its own connection: each is refused
// (or closed), and a normal request on a new connection is served after it.
TEST_F(ServerTest, OversizedRequestsEndOnlyTheirConnection) {
  const std::string big(70'000, 'a');
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port()) + "\r\n";
  std::string manyFields;
  while (manyFields.size() < 2 * kHeadLimit) manyFields += "X-F: 0123456789\r\n";
  std::string bigChunks;
  for (std::size_t sent = 0; sent <= kBodyLimit; sent += 0x8000) bigChunks += "8000\r\n" + std::string(0x8000, 'c') + "\r\n";
  struct Case {
    std::string name;
    std::string request;
    unsigned status;
  };
  for (const Case& c : std::vector<Case>{
           {"field value", "GET / HTTP/1.1\r\n" + host + "X-Big: " + big + "\r\n\r\n", 431},
           {"field name", "GET / HTTP/1.1\r\n" + host + big + ": 1\r\n\r\n", 431},
           {"cookie", "GET / HTTP/1.1\r\n" + host + "Cookie: a=" + big + "\r\n\r\n", 431},
           {"many fields", "GET / HTTP/1.1\r\n" + host + manyFields + "\r\n", 431},
           {"path", "GET //" + big + " HTTP/1.1\r\n" + host + "\r\n", 431},
           {"escaped path", "GET //" + std::string(kHeadLimit / 2, '"') + " HTTP/1.1\r\n" + host + "\r\n", 0},
           {"trailer field",
            "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nX-T: " + big +
                "\r\n\r\n",
            413},
           {"trailer over the head limit",
            "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nX-T: " +
                std::string(30'000, 't') + "\r\n\r\n",
            413},
           {"chunk extension", "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n1;e=" + big + "\r\n", 413},
           {"declared body", "POST / HTTP/1.1\r\n" + host + "Content-Length: " + std::to_string(kBodyLimit + 1) + "\r\n\r\n", 413},
           {"chunked body", "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n" + bigChunks + "0\r\n\r\n", 413},
       }) {
    {
      Client client(port());
      boost::system::error_code ec;
      boost::asio::write(client.socket(), boost::asio::buffer(c.request), ec);
      if (c.status == 0) {
        // Served like any other path: the answer names no more than was asked.
        const Reply r = client.read();
        EXPECT_TRUE(r.status == 301 || r.status == 404) << c.name << ": " << r.status;
      } else {
        expectRefusedThenClosed(client, c.status, c.name);
      }
    }
    const Reply next = test::get(port(), "/__vendrakoli_version");
    EXPECT_EQ(next.status, 200u) << "after " << c.name;
    EXPECT_EQ(next.body, kVersionText) << "after " << c.name;
  }
}

// After "Connection: close" the client may already have sent more bytes; the
// close must not reset the connection before the whole answer is read.
TEST_F(ServerTest, CloseAfterExtraBytesDeliversTheWholeAnswer) {
  const Assets a = Assets::embedded();
  Client c(port());
  c.send("GET /de440s-data.js HTTP/1.1\r\n" + c.hostLine() + "Connection: close\r\n\r\n" +
         "GET / HTTP/1.1\r\n" + c.hostLine() + "\r\n" + std::string(10'000, 'x'));
  // Let the server finish writing while the answer still sits in the buffers.
  std::this_thread::sleep_for(300ms);
  const Reply r = c.read();
  EXPECT_EQ(r.status, 200u);
  EXPECT_EQ(r.body.size(), a.data.size());
  EXPECT_TRUE(r.body == a.data);
  EXPECT_EQ(c.readUntilClosed(), "");
}

// With the header time-out shortened to T: a silent connection and a
// half-sent head are closed without an answer, not before T; an idle
// kept-alive connection outlives T; on a kept-alive connection T counts from
// the first byte of the next head, and bytes that keep dribbling in do not
// extend it. Only lower bounds on time are asserted (a timer never fires
// early); the upper bounds are generous, for a loaded machine.
TEST(HeaderTimeout, OnlyForTheRequestHead) {
  constexpr auto kT = 400ms;
  constexpr double kTs = 0.4;
  constexpr double kLate = 30.0;
  test::TestServer server(Assets::embedded(), {.headerTimeout = kT});
  const auto start = test::Clock::now();
  Client silent(server.port());
  Client partial(server.port());
  partial.send("GET / HTTP/1.1\r\nHost:");
  Client idle(server.port());
  EXPECT_EQ(idle.request("GET", "/__vendrakoli_version").status, 200u);
  Client trickle(server.port());
  EXPECT_EQ(trickle.request("GET", "/__vendrakoli_version").status, 200u);

  auto closedAfter = [](Client& c, test::Clock::time_point from) {
    return std::async(std::launch::async, [&c, from] {
      const std::string seen = c.readUntilClosed();
      return std::make_pair(test::secondsSince(from), seen);
    });
  };
  auto silentDone = closedAfter(silent, start);
  auto partialDone = closedAfter(partial, start);
  const auto [silentAt, silentSeen] = silentDone.get();
  const auto [partialAt, partialSeen] = partialDone.get();
  EXPECT_GE(silentAt, kTs);
  EXPECT_LT(silentAt, kLate);
  EXPECT_EQ(silentSeen, "");
  EXPECT_GE(partialAt, kTs);
  EXPECT_LT(partialAt, kLate);
  EXPECT_EQ(partialSeen, "");

  // Past T the idle kept-alive connections still answer.
  std::this_thread::sleep_for(2 * kT);
  EXPECT_EQ(idle.request("GET", "/__vendrakoli_version").status, 200u);

  // `trickle` starts its next head now, long after it was opened, and keeps
  // sending a byte at a time without finishing it.
  trickle.send("GET / HTTP/1.1\r\n" + trickle.hostLine() + "X-Slow: ");
  const auto headStarted = test::Clock::now();
  std::atomic<bool> stop{false};
  std::thread dripper([&] {
    while (!stop) {
      std::this_thread::sleep_for(kT / 8);
      boost::system::error_code ec;
      trickle.socket().write_some(boost::asio::buffer("a", 1), ec);
      if (ec) return;
    }
  });
  const auto [trickleAt, trickleSeen] = closedAfter(trickle, headStarted).get();
  stop = true;
  dripper.join();
  EXPECT_GE(trickleAt, kTs);
  EXPECT_LT(trickleAt, kLate);
  EXPECT_EQ(trickleSeen, "");
}

TEST(HeaderTimeout, TheLauncherUsesFiveSeconds) { EXPECT_EQ(ServerSettings{}.headerTimeout, 5s); }

// Near the server's connection ceiling the longest-idle kept-alive connection
// is closed to make room, so that a page load is served.
TEST(ConnectionCeiling, TheLongestIdleMakesRoom) {
  constexpr std::size_t kCeiling = 8;
  test::TestServer server(Assets::embedded(), {.maxConnections = kCeiling});
  std::vector<std::unique_ptr<Client>> idle;
  for (std::size_t i = 0; i < kCeiling; ++i) {
    idle.push_back(std::make_unique<Client>(server.port()));
    ASSERT_EQ(idle.back()->request("GET", "/__vendrakoli_version").status, 200u) << i;
  }
  Client page(server.port());
  EXPECT_TRUE(page.request("GET", "/").body == Assets::embedded().page);
  EXPECT_EQ(idle.front()->readUntilClosed(), "");  // the longest idle
  EXPECT_EQ(idle.back()->request("GET", "/__vendrakoli_version").status, 200u);
}

// Whether the server has closed the connection (its end seen) within `wait`.
bool closedWithin(Client& c, std::chrono::milliseconds wait) {
  pollfd p{c.socket().native_handle(), POLLIN | POLLRDHUP, 0};
  return ::poll(&p, 1, static_cast<int>(wait.count())) == 1 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

// Connections that have not sent a whole head yet make room like idle ones,
// the oldest first, and a head that dribbles in a field at a time counts as
// no progress: the order is by when each began to wait.
TEST(ConnectionCeiling, TheOldestWithoutProgressGoesFirst) {
  constexpr std::size_t kCeiling = 4;
  test::TestServer server(Assets::embedded(), {.headerTimeout = 10min, .maxConnections = kCeiling});
  Client idle(server.port());  // kept alive after an answer
  ASSERT_EQ(idle.request("GET", "/__vendrakoli_version").status, 200u);
  std::this_thread::sleep_for(20ms);
  Client dribbling(server.port());
  dribbling.send("GET / HTTP/1.1\r\n");
  std::atomic<bool> stop{false};
  std::thread dribble([&] {
    while (!stop) {
      boost::system::error_code ec;
      boost::asio::write(dribbling.socket(), boost::asio::buffer(std::string_view("X-D: 1\r\n")), ec);
      if (ec) return;
      std::this_thread::sleep_for(10ms);
    }
  });
  std::this_thread::sleep_for(20ms);
  Client silent(server.port());  // connected, nothing sent
  std::this_thread::sleep_for(20ms);
  Client newest(server.port());  // brings the server to its ceiling

  std::vector<Client*> order = {&idle, &dribbling, &silent, &newest};
  std::vector<std::unique_ptr<Client>> later;
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    later.push_back(std::make_unique<Client>(server.port()));
    EXPECT_TRUE(closedWithin(*order[i], 10s)) << "connection " << i << " is still open";
    for (std::size_t j = i + 1; j < order.size(); ++j)
      EXPECT_FALSE(closedWithin(*order[j], 0ms)) << "connection " << j << " closed before " << i;
  }
  stop = true;
  dribble.join();
}

// An answer that is moving bytes is never closed to make room, however many
// connections arrive that send nothing: it is the one whose client is
// reading, a page load in flight.
TEST(ConnectionCeiling, AnAnswerThatMovesBytesIsNeverClosed) {
  constexpr std::size_t kCeiling = 8;
  test::TestServer server(Assets::embedded(), {.headerTimeout = 10min, .maxConnections = kCeiling});
  const Assets a = Assets::embedded();
  Client reader(server.port());
  reader.socket().set_option(boost::asio::socket_base::receive_buffer_size(64 * 1024));
  reader.send("GET /de440s-data.js HTTP/1.1\r\n" + reader.hostLine() + "Connection: close\r\n\r\n");
  std::atomic<std::size_t> got{0};
  // Reads steadily but slowly, as a busy browser does: about a second in all.
  auto received = std::async(std::launch::async, [&] {
    std::string all;
    std::array<char, 64 * 1024> chunk;
    for (;;) {
      boost::system::error_code ec;
      const std::size_t n = reader.socket().read_some(boost::asio::buffer(chunk), ec);
      if (ec) return all;
      all.append(chunk.data(), n);
      got = all.size();
      std::this_thread::sleep_for(10ms);
    }
  });
  while (got < 1'000'000 && received.wait_for(1ms) != std::future_status::ready) {
  }
  std::vector<std::unique_ptr<Client>> silent;
  for (std::size_t i = 0; i < 5 * kCeiling; ++i) silent.push_back(std::make_unique<Client>(server.port()));
  EXPECT_LT(got.load(), a.data.size()) << "the answer was over before the connections came";
  ASSERT_EQ(received.wait_for(60s), std::future_status::ready);
  const std::string all = received.get();
  const std::size_t bodyAt = all.find("\r\n\r\n") + 4;
  EXPECT_EQ(all.size() - bodyAt, a.data.size());
  EXPECT_TRUE(std::string_view(all).substr(bodyAt) == a.data);
  // The silent ones made room among themselves, the oldest first.
  EXPECT_TRUE(closedWithin(*silent.front(), 10s));
  EXPECT_FALSE(closedWithin(*silent.back(), 0ms));
}

// Ways a client can hold a connection and stall: a body that never comes (by
// length, by chunks, or after asking to continue), and answers it never reads.
enum class Stall { Body,
                   Chunks,
                   AfterContinue,
                   Unread };

// A connection that stalls in the given way. An unread answer is three data
// scripts over a small receive window, far more than the socket buffers take.
std::unique_ptr<Client> stalled(std::uint16_t port, Stall how) {
  auto c = std::make_unique<Client>(port);
  const std::string host = c->hostLine();
  switch (how) {
    case Stall::Body:
      c->send("POST / HTTP/1.1\r\n" + host + "Content-Length: 100\r\n\r\n");
      break;
    case Stall::Chunks:
      c->send("POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n10\r\nabc");
      break;
    case Stall::AfterContinue:
      c->send("POST / HTTP/1.1\r\n" + host + "Content-Length: 100\r\nExpect: 100-continue\r\n\r\n");
      break;
    case Stall::Unread:
      c->socket().set_option(boost::asio::socket_base::receive_buffer_size(4096));
      for (int i = 0; i < 3; ++i) c->send("GET /de440s-data.js HTTP/1.1\r\n" + host + "\r\n");
      break;
  }
  return c;
}

// A page load (the page, the kernel data, the engine) on a new connection, on
// a thread of its own: true once every answer carries the embedded bytes.
std::future<bool> pageLoad(std::uint16_t port) {
  return std::async(std::launch::async, [port, a = Assets::embedded()] {
    Client c(port);
    return c.request("GET", "/").body == a.page && c.request("GET", "/de440s-data.js").body == a.data &&
           c.request("GET", "/de440s-engine.js").body == a.engine;
  });
}

// This process's open sockets (the test's clients and the server's alike).
std::size_t openSockets() {
  std::size_t n = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(fd.path(), ec).string().starts_with("socket:")) ++n;
  }
  return n;
}

// With the body and write deadlines shortened to T: each stalled body and
// each unread answer is closed, not before T. Only lower bounds on time are
// asserted; the upper ones are generous.
TEST(StalledRequests, AreClosedAtTheirDeadline) {
  constexpr auto kT = 400ms;
  constexpr double kTs = 0.4;
  constexpr double kLate = 30.0;
  constexpr int kEach = 4;
  test::TestServer server(Assets::embedded(), {.bodyTimeout = kT, .writeTimeout = kT});
  const std::size_t before = openSockets();
  const auto start = test::Clock::now();
  std::vector<std::pair<Stall, std::unique_ptr<Client>>> clients;
  for (const Stall how : {Stall::Body, Stall::Chunks, Stall::AfterContinue, Stall::Unread})
    for (int i = 0; i < kEach; ++i) clients.emplace_back(how, stalled(server.port(), how));

  // An unread answer cannot be seen to end from the client without reading
  // it: the server's sides of the connections, once all accepted, leaving
  // this process's descriptor table show it.
  while (openSockets() < before + 2 * clients.size() && test::secondsSince(start) < kLate)
    std::this_thread::sleep_for(1ms);
  while (openSockets() > before + clients.size() && test::secondsSince(start) < kLate)
    std::this_thread::sleep_for(10ms);
  const double closedAt = test::secondsSince(start);
  EXPECT_GE(closedAt, kTs);
  EXPECT_LT(closedAt, kLate);

  // Closed without an answer (the interim one aside).
  for (auto& [how, c] : clients) {
    if (how == Stall::Unread) continue;
    EXPECT_EQ(c->readUntilClosed(), how == Stall::AfterContinue ? "HTTP/1.1 100 Continue\r\n\r\n" : "");
  }
  // The server serves on.
  EXPECT_EQ(test::get(server.port(), "/__vendrakoli_version").body, kVersionText);
}

// At the connection ceiling, stalled bodies and unread answers make room like
// idle connections do, the one without progress the longest first: a page
// load is served long before any of their deadlines.
TEST(StalledRequests, MakeRoomForAPageLoad) {
  constexpr std::size_t kCeiling = 16;
  test::TestServer server(Assets::embedded(),
                          {.bodyTimeout = 10min, .writeTimeout = 10min, .maxConnections = kCeiling});
  std::vector<std::unique_ptr<Client>> held;
  for (std::size_t i = 0; i < 3 * kCeiling; ++i)
    held.push_back(stalled(server.port(), i % 2 ? Stall::Body : Stall::Unread));
  auto page = pageLoad(server.port());
  ASSERT_EQ(page.wait_for(60s), std::future_status::ready) << "no page load while stalled connections are held";
  EXPECT_TRUE(page.get());
  // The first stalled body was among those that made room.
  auto closed = std::async(std::launch::async, [&] { return held[1]->readUntilClosed(); });
  ASSERT_EQ(closed.wait_for(30s), std::future_status::ready) << "the oldest stalled body is still open";
  EXPECT_EQ(closed.get(), "");
}

// An answer its client stops taking counts as moving only for the stall time;
// then it makes room like any connection that waits on its client.
TEST(StalledRequests, UnreadAnswersMakeRoomOnceStalled) {
  constexpr std::size_t kCeiling = 16;
  test::TestServer server(Assets::embedded(),
                          {.writeTimeout = 10min, .answerStall = 300ms, .maxConnections = kCeiling});
  std::vector<std::unique_ptr<Client>> held;
  for (std::size_t i = 0; i < 3 * kCeiling; ++i) held.push_back(stalled(server.port(), Stall::Unread));
  auto page = pageLoad(server.port());
  ASSERT_EQ(page.wait_for(60s), std::future_status::ready) << "no page load while unread answers are held";
  EXPECT_TRUE(page.get());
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
  const Assets a = Assets::embedded();
  Client page(port());
  EXPECT_TRUE(page.request("GET", "/").body == a.page);
  EXPECT_TRUE(page.request("GET", "/de440s-data.js").body == a.data);
  EXPECT_TRUE(page.request("GET", "/de440s-engine.js").body == a.engine);
  // The idle ones that sent nothing further are still served.
  for (int i = 1; i < kIdle; i += 2)
    EXPECT_EQ(idle[i]->request("GET", "/__vendrakoli_version").status, 200u) << i;
}

// A bind to a port fails while any other socket listens there, whatever
// options that socket set and whether it took the loopback address or all
// of them.
TEST(Listen, RefusesAPortAnotherSocketListensOn) {
  namespace net = boost::asio;
  const net::ip::address loopback = net::ip::address_v4::loopback();
  const net::ip::address any = net::ip::address_v4::any();
  struct Case {
    std::string name;
    net::ip::address address;
    std::optional<bool> reuse;  // nullopt: listened through listenOn
  };
  for (const Case& c : std::vector<Case>{
           {"this server", loopback, std::nullopt},
           {"loopback, address reuse", loopback, true},
           {"loopback, no reuse", loopback, false},
           {"all addresses, address reuse", any, true},
           {"all addresses, no reuse", any, false},
       }) {
    net::io_context io;
    net::ip::tcp::acceptor holder(io), ours(io);
    if (c.reuse) {
      holder.open(net::ip::tcp::v4());
      holder.set_option(net::socket_base::reuse_address(*c.reuse));
      holder.bind({c.address, 0});
      holder.listen();
    } else {
      ASSERT_FALSE(listenOn(holder, {c.address, 0})) << c.name;
    }
    EXPECT_TRUE(listenOn(ours, {loopback, holder.local_endpoint().port()})) << c.name;
    EXPECT_FALSE(ours.is_open()) << c.name;
  }
}

// What an ended run leaves behind, connections it closed first in TIME_WAIT,
// does not keep the next one from listening on the same port.
TEST(Listen, BindsPastConnectionsLeftInTimeWait) {
  namespace net = boost::asio;
  const net::ip::address loopback = net::ip::address_v4::loopback();
  net::io_context io;
  std::uint16_t port = 0;
  {
    net::ip::tcp::acceptor first(io);
    ASSERT_FALSE(listenOn(first, {loopback, 0}));
    port = first.local_endpoint().port();
    Client client(port);
    net::ip::tcp::socket served(io);
    first.accept(served);
    served.close();  // the server's side closes first: its end goes to TIME_WAIT
    EXPECT_EQ(client.readUntilClosed(), "");
  }
  // The fixture shows the fault: a bind without address reuse is refused.
  net::ip::tcp::acceptor plain(io);
  plain.open(net::ip::tcp::v4());
  plain.set_option(net::socket_base::reuse_address(false));
  boost::system::error_code ec;
  plain.bind({loopback, port}, ec);
  ASSERT_EQ(ec, net::error::address_in_use);
  plain.close();

  net::ip::tcp::acceptor next(io);
  EXPECT_FALSE(listenOn(next, {loopback, port}));
  EXPECT_TRUE(next.is_open());
}

}  // namespace
}  // namespace vk
