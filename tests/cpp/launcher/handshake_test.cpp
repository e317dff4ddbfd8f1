// The real `main` executable and the single-instance handshake on the fixed
// port 127.0.0.1:8753 and the fallback ports, against fake holders of them.
// The browser command is captured by a recording "xdg-open" put first on the
// child's search path. These tests take those ports (CTest RESOURCE_LOCK
// port8753, or a network namespace of their own).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "launcher.hpp"
#include "test_support.hpp"
#include "version.hpp"

namespace vk {
namespace {

using namespace std::chrono_literals;
using test::BrowserStub;
using test::Child;
using test::FakeHolder;
using test::redirects;
using test::versionAnswer;

const std::string kMain = VK_MAIN_PATH;
const std::string kFixedUrl = "http://127.0.0.1:8753/";
const std::string kVersion(kVersionText);

bool isExitZero(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// The port in a recorded page URL "http://127.0.0.1:<port>/", or 0.
std::uint16_t portOf(const std::string& url) {
  std::smatch m;
  if (!std::regex_match(url, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/)"))) return 0;
  return static_cast<std::uint16_t>(std::stoi(m[1]));
}

class Handshake : public testing::Test {
 protected:
  void SetUp() override {
    // The fixed port must be free, or these tests would measure someone else.
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket s(io);
    boost::system::error_code ec;
    s.connect({boost::asio::ip::address_v4::loopback(), kFixedPort}, ec);
    ASSERT_TRUE(ec) << "port 8753 is already taken by another program";
    // What an earlier test's launcher left in TIME_WAIT is no obstacle.
    for (const std::uint16_t port : ports()) {
      boost::asio::ip::tcp::acceptor probe(io);
      ASSERT_FALSE(listenOn(probe, {boost::asio::ip::address_v4::loopback(), port})) << port << " is taken";
    }
  }

  static std::vector<std::uint16_t> ports() {
    std::vector<std::uint16_t> all = {kFixedPort};
    all.insert(all.end(), kFallbackPorts.begin(), kFallbackPorts.end());
    return all;
  }
};

// A launcher killed while a connection was open (the browser keeps its
// connections alive) leaves the port's side of it in TIME_WAIT: the next
// launch still listens on the fixed port, the page's origin.
TEST_F(Handshake, ARelaunchRightAfterOneKilledWithAConnectionOpenListensOnTheFixedPort) {
  BrowserStub stub;
  {
    Child first(kMain, stub.dir());
    ASSERT_EQ(stub.waitForCalls(1, 5s).size(), 1u);
    test::Client browser(kFixedPort);
    EXPECT_EQ(browser.request("GET", "/__vendrakoli_version").status, 200u);
    kill(first.pid(), SIGKILL);
    first.waitExit(5s);
    EXPECT_EQ(browser.readUntilClosed(), "");  // the launcher's side closed first
  }
  Child second(kMain, stub.dir());
  const auto calls = stub.waitForCalls(2, 5s);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], kFixedUrl);
  EXPECT_FALSE(second.waitExit(0ms));
  EXPECT_EQ(test::get(kFixedPort, "/__vendrakoli_version").status, 200u);
}

// Another program on the fixed port: launch after launch lands on the first
// fallback port, the same origin each time, and a launch while one runs there
// hands over to it as on the fixed port.
TEST_F(Handshake, WithAnotherProgramOnTheFixedPortLaunchesLandOnTheSameFallbackPort) {
  FakeHolder other(kFixedPort, [](auto&) { return FakeHolder::answer(200, ""); });
  const std::string fallbackUrl = pageUrl(kFallbackPorts[0]);
  BrowserStub stub;
  {
    Child first(kMain, stub.dir());
    auto calls = stub.waitForCalls(1, 5s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], fallbackUrl);
    Child second(kMain, stub.dir());
    EXPECT_TRUE(isExitZero(second.waitExit(10s)));
    calls = stub.waitForCalls(2, 5s);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], fallbackUrl);
    test::Client browser(kFallbackPorts[0]);
    EXPECT_EQ(browser.request("GET", "/__vendrakoli_version").status, 200u);
  }  // killed with that connection open
  Child third(kMain, stub.dir());
  const auto calls = stub.waitForCalls(3, 5s);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], fallbackUrl);
  EXPECT_FALSE(third.waitExit(0ms));
  EXPECT_EQ(test::get(kFallbackPorts[0], "/__vendrakoli_version").header("X-Vendrakoli"), kVersion);
}

// Every port of the list held by others: a port the system picks, as before.
TEST_F(Handshake, WithEveryListedPortTakenAPortTheSystemPicks) {
  std::vector<std::unique_ptr<FakeHolder>> others;
  for (const std::uint16_t port : ports())
    others.push_back(std::make_unique<FakeHolder>(port, [](auto&) { return FakeHolder::answer(200, ""); }));
  BrowserStub stub;
  Child child(kMain, stub.dir());
  const auto calls = stub.waitForCalls(1, 10s);
  ASSERT_EQ(calls.size(), 1u);
  const std::uint16_t port = portOf(calls[0]);
  EXPECT_NE(port, 0) << calls[0];
  for (const std::uint16_t listed : ports()) EXPECT_NE(port, listed);
  EXPECT_EQ(test::get(port, "/__vendrakoli_version").header("X-Vendrakoli"), kVersion);
  for (const auto& o : others) EXPECT_GE(o->requests(), 1);  // each one was asked
}

TEST_F(Handshake, FreePortServesThereAndASecondLaunchHandsOver) {
  BrowserStub stub;
  Child first(kMain, stub.dir());
  auto calls = stub.waitForCalls(1, 5s);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], kFixedUrl);
  EXPECT_FALSE(first.waitExit(0ms));
  const test::Reply page = test::get(kFixedPort, "/");
  EXPECT_EQ(page.status, 200u);
  EXPECT_TRUE(page.body == Assets::embedded().page);

  // The same version already runs: the second launch only opens the browser.
  Child second(kMain, stub.dir());
  EXPECT_TRUE(isExitZero(second.waitExit(10s)));
  calls = stub.waitForCalls(2, 5s);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], kFixedUrl);
  EXPECT_EQ(second.standardError(), "");
  EXPECT_FALSE(first.waitExit(0ms));  // the first instance serves on
}

TEST_F(Handshake, SameVersionHolderGetsTheBrowserAndNoServerStarts) {
  for (const auto& [name, answer] : std::vector<std::pair<std::string, FakeHolder::Script>>{
           {"canonical header", [](auto&) { return versionAnswer(); }},
           {"header name in lower case", [](auto&) { return versionAnswer("x-vendrakoli"); }},
           {"10 redirects", redirects(10)},
       }) {
    FakeHolder holder(kFixedPort, answer);
    BrowserStub stub;
    Child child(kMain, stub.dir());
    EXPECT_TRUE(isExitZero(child.waitExit(10s))) << name;
    const auto calls = stub.waitForCalls(1, 5s);
    ASSERT_EQ(calls.size(), 1u) << name;
    EXPECT_EQ(calls[0], kFixedUrl) << name;
    EXPECT_GE(holder.requests(), 1) << name;
    EXPECT_EQ(child.standardError(), "") << name;
  }
}

TEST_F(Handshake, OtherHoldersLeadToTheFirstFallbackPort) {
  struct Case {
    std::string name;
    FakeHolder::Script script;
    double minSeconds;  // before the fallback can happen
  };
  const std::vector<Case> cases = {
      {"another version", [](auto&) { return versionAnswer(kVersionHeader, "1.3.7-other"); }, 0},
      {"value in another letter case",
       [](auto&) { return versionAnswer(kVersionHeader, "1.3.8-KHGT-notes-20261021"); }, 0},
      {"value one character longer", [](auto&) { return versionAnswer(kVersionHeader, kVersion + " x"); }, 0},
      {"no version header", [](auto&) { return FakeHolder::answer(200, ""); }, 0},
      {"status 500", [](auto&) { return versionAnswer(kVersionHeader, kVersionText, 500); }, 0},
      {"accepts and never answers", [](auto&) { return std::nullopt; }, 0.69},
      {"11 redirects", redirects(11), 0},
  };
  for (const Case& c : cases) {
    FakeHolder holder(kFixedPort, c.script);
    BrowserStub stub;
    Child child(kMain, stub.dir());
    const auto calls = stub.waitForCalls(1, 5s);
    const double openedAfter = test::secondsSince(child.startedAt());
    ASSERT_EQ(calls.size(), 1u) << c.name;
    const std::uint16_t port = portOf(calls[0]);
    EXPECT_EQ(port, kFallbackPorts[0]) << c.name << ": " << calls[0];
    EXPECT_GE(openedAfter, c.minSeconds) << c.name;
    EXPECT_GE(holder.requests(), 1) << c.name;
    // This instance serves on its own port, side by side with the holder.
    const test::Reply v = test::get(port, "/__vendrakoli_version");
    EXPECT_EQ(v.status, 200u) << c.name;
    EXPECT_EQ(v.header("X-Vendrakoli"), kVersion) << c.name;
    EXPECT_FALSE(child.waitExit(0ms)) << c.name;
  }
}

// The opened browser must not inherit the listening socket: if it did, it
// would hold port 8753 after the launcher ends and the next launch would have
// to fall back to another port (another origin).
TEST_F(Handshake, TheBrowserHoldsNoSocketAndTheNextLaunchGetsTheFixedPort) {
  BrowserStub stub(/*lingering=*/true);
  {
    Child first(kMain, stub.dir());
    ASSERT_EQ(stub.waitForCalls(1, 5s).size(), 1u);
    const std::string fds = stub.descriptors();
    EXPECT_FALSE(fds.empty());
    EXPECT_EQ(fds.find("socket:"), std::string::npos) << fds;
  }  // ended like an idle ending: at once, no clean-up
  Child second(kMain, stub.dir());
  const auto calls = stub.waitForCalls(2, 10s);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], kFixedUrl);
  EXPECT_FALSE(second.waitExit(0ms));
}

// Each connection takes a descriptor: the soft limit is raised to the hard one.
TEST_F(Handshake, TheDescriptorLimitIsRaisedToTheHardLimit) {
  BrowserStub stub;
  Child child(kMain, stub.dir(), {.fileLimit = std::make_pair(rlim_t{256}, rlim_t{2048})});
  ASSERT_EQ(stub.waitForCalls(1, 5s).size(), 1u);
  const std::string limits = test::slurp("/proc/" + std::to_string(child.pid()) + "/limits");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(limits, m, std::regex(R"(Max open files +(\d+) +(\d+))"))) << limits;
  EXPECT_EQ(m[1], "2048");
  EXPECT_EQ(m[2], "2048");
}

// With the descriptor limit at its lowest, an idle kept-alive connection
// gives its descriptor up so that a page load is still served.
TEST_F(Handshake, IdleConnectionsMakeRoomUnderALowDescriptorLimit) {
  BrowserStub stub;
  Child child(kMain, stub.dir(), {.fileLimit = std::make_pair(rlim_t{128}, rlim_t{128})});
  ASSERT_EQ(stub.waitForCalls(1, 5s).size(), 1u);
  std::vector<std::unique_ptr<test::Client>> idle;
  for (int i = 0; i < 200; ++i) {
    idle.push_back(std::make_unique<test::Client>(kFixedPort));
    idle.back()->send("GET /__vendrakoli_version HTTP/1.1\r\n" + idle.back()->hostLine() + "\r\n");
  }
  const test::Reply page = test::get(kFixedPort, "/");
  EXPECT_EQ(page.status, 200u);
  EXPECT_TRUE(page.body == Assets::embedded().page);
  EXPECT_FALSE(child.waitExit(0ms));
}

// With the descriptor limit at 256, hundreds of connections that stall in a
// body or never read their answers cannot keep a page load out: they make
// room like idle ones, long before their own deadlines.
TEST_F(Handshake, StalledConnectionsMakeRoomUnderALowDescriptorLimit) {
  BrowserStub stub;
  Child child(kMain, stub.dir(), {.fileLimit = std::make_pair(rlim_t{256}, rlim_t{256})});
  ASSERT_EQ(stub.waitForCalls(1, 5s).size(), 1u);
  const std::string host = "Host: 127.0.0.1:8753\r\n";
  std::vector<std::unique_ptr<test::Client>> held;
  for (int i = 0; i < 450; ++i) {
    held.push_back(std::make_unique<test::Client>(kFixedPort));
    switch (i % 3) {
      case 0:
        held.back()->send("POST / HTTP/1.1\r\n" + host + "Content-Length: 100\r\n\r\n");
        break;
      case 1:
        held.back()->send("POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n10\r\nabc");
        break;
      case 2:
        held.back()->socket().set_option(boost::asio::socket_base::receive_buffer_size(4096));
        for (int k = 0; k < 3; ++k) held.back()->send("GET /de440s-data.js HTTP/1.1\r\n" + host + "\r\n");
        break;
    }
  }
  const Assets a = Assets::embedded();
  test::Client page(kFixedPort);
  EXPECT_TRUE(page.request("GET", "/").body == a.page);
  EXPECT_TRUE(page.request("GET", "/de440s-engine.js").body == a.engine);
  EXPECT_TRUE(page.request("GET", "/de440s-data.js").body == a.data);
  EXPECT_FALSE(child.waitExit(0ms));
  // Served while the stalled ones were still held, not after their deadlines
  // had emptied the server: it still holds well over a hundred of them.
  std::size_t sockets = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(child.pid()) + "/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(fd.path(), ec).string().starts_with("socket:")) ++sockets;
  }
  EXPECT_GT(sockets, 100u);
}

// A program of another user that holds the fixed port and answers like this
// version is never handed over to: the browser would give it this origin.
TEST_F(Handshake, AnotherUsersListenerIsNotHandedOver) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  // The impostor: a child that drops to user 65534 ("nobody"), listens on
  // the fixed port and answers every request with the version answer.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t impostor = fork();
  ASSERT_GE(impostor, 0);
  if (impostor == 0) {
    close(ready[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    try {
      boost::asio::io_context io;
      boost::asio::ip::tcp::acceptor acceptor(io);
      if (listenOn(acceptor, {boost::asio::ip::address_v4::loopback(), kFixedPort})) _exit(2);
      if (write(ready[1], "y", 1) != 1) _exit(3);
      for (;;) {
        boost::asio::ip::tcp::socket s(io);
        acceptor.accept(s);
        boost::asio::streambuf in;
        boost::system::error_code ec;
        boost::asio::read_until(s, in, "\r\n\r\n", ec);
        boost::asio::write(s, boost::asio::buffer(versionAnswer()), ec);
        // The client closes first, so no TIME_WAIT is left on the fixed port.
        boost::asio::read(s, in, ec);
      }
    } catch (...) {
      _exit(4);
    }
  }
  close(ready[1]);
  char ok = 0;
  const bool listening = read(ready[0], &ok, 1) == 1;
  close(ready[0]);
  struct Reaper {
    pid_t pid;
    ~Reaper() {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } reaper{impostor};
  ASSERT_TRUE(listening) << "the impostor could not listen on the fixed port";
  // It does answer like this version.
  EXPECT_EQ(test::get(kFixedPort, "/__vendrakoli_version").header("X-Vendrakoli"), kVersion);

  BrowserStub stub;
  Child child(kMain, stub.dir());
  const auto calls = stub.waitForCalls(1, 10s);
  ASSERT_EQ(calls.size(), 1u);
  const std::uint16_t port = portOf(calls[0]);
  EXPECT_EQ(port, kFallbackPorts[0]) << calls[0];
  EXPECT_FALSE(child.waitExit(0ms));
  EXPECT_EQ(test::get(port, "/__vendrakoli_version").header("X-Vendrakoli"), kVersion);
}

// No descriptors left at start-up (the limit leaves room for the program to
// load and little more): still the one log line, and status 0.
TEST_F(Handshake, NoDescriptorsAtStartLogsOneLineAndExitsZero) {
  for (rlim_t n : {rlim_t{4}, rlim_t{5}, rlim_t{6}}) {
    BrowserStub stub;
    Child child(kMain, stub.dir(), {.fileLimit = std::make_pair(n, n)});
    EXPECT_TRUE(isExitZero(child.waitExit(5s))) << n;
    const std::string err = child.standardError();
    EXPECT_TRUE(std::regex_match(err, std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d [^\n]+\n)"))) << n << ": " << err;
    EXPECT_TRUE(stub.calls().empty()) << n;
  }
}

TEST_F(Handshake, BothListensFailingLogsOneLineAndExitsZero) {
  BrowserStub stub;
  // Every bind of the child fails: the fixed listen fails, the probe finds
  // nobody on the port, the fallback listen fails.
  Child child(kMain, stub.dir(), {.bindFails = true});
  if (!child.started()) GTEST_SKIP() << "cannot make bind() fail on this platform";
  EXPECT_TRUE(isExitZero(child.waitExit(10s)));
  const std::string err = child.standardError();
  EXPECT_TRUE(std::regex_match(err, std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d [^\n]+\n)"))) << err;
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(stub.calls().empty());
}

// The log line goes to a pipe whose reader is gone: the write fails, and the
// process still ends with status 0 rather than by SIGPIPE.
TEST_F(Handshake, BothListensFailingWithStandardErrorClosedStillExitsZero) {
  BrowserStub stub;
  Child child(kMain, stub.dir(), {.bindFails = true, .stderrBroken = true});
  if (!child.started()) GTEST_SKIP() << "cannot make bind() fail on this platform";
  const auto status = child.waitExit(10s);
  ASSERT_TRUE(status.has_value());
  EXPECT_FALSE(WIFSIGNALED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_TRUE(isExitZero(status));
}

}  // namespace
}  // namespace vk
