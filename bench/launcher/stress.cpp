// A bounded stress run against the real `main` on 127.0.0.1:8753 (loopback
// only; every loop bounded in count and in time). It reports:
//  1. idle kept-alive connections held while a fresh page load still completes,
//     and the server's RSS growth;
//  2. a page load's latency while 300 clients stall mid-transfer and 300
//     slowloris heads dribble;
//  3. the server's RSS after 1,000 connections that each sent one large head;
//  4. mutated request heads sent, with the server alive and answering after;
//  5. with a second launcher at a descriptor limit of 256: page loads while
//     hundreds of request bodies stall and answers go unread, and when the
//     stalled bodies are closed by their deadline.
// It takes port 8753: run it as `unshare -n bash -c 'ip link set lo up &&
// ./launcher_stress'` (bench/launcher/run.sh does).
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>

#include "assets.hpp"
#include "launcher.hpp"
#include "test_support.hpp"

namespace {

using namespace std::chrono_literals;
using vk::test::Client;
using vk::test::Clock;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

const std::string kMain = VK_MAIN_PATH;
constexpr std::uint16_t kPort = vk::kFixedPort;
const std::string kHost = "Host: 127.0.0.1:" + std::to_string(kPort) + "\r\n";

// Bounds of each part.
constexpr int kIdleConnections = 10'000;
constexpr int kStalled = 300;
constexpr int kSlowloris = 300;
constexpr int kPageLoadsUnderLoad = 10;
constexpr int kLargeHeads = 1'000;
constexpr std::size_t kLargeHeadBytes = 15'000;  // just under the 16 KiB head limit
constexpr int kFuzzCases = 100'000;
constexpr int kFuzzThreads = 4;
constexpr auto kPartTimeLimit = 240s;
constexpr rlim_t kLowDescriptorLimit = 256;
constexpr int kStalledBodies = 300;
constexpr int kUnreadAnswers = 150;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

long rssKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// One full page load on a fresh connection: the page and its two scripts.
// Returns its time in ms, or a negative number when any part failed.
double pageLoad(std::uint16_t port = kPort) {
  const auto start = Clock::now();
  try {
    const vk::Assets a = vk::Assets::embedded();
    Client c(port);
    if (c.request("GET", "/").body != a.page) return -1;
    if (c.request("GET", "/de440s-data.js").body != a.data) return -1;
    if (c.request("GET", "/de440s-engine.js").body != a.engine) return -1;
  } catch (const std::exception&) {
    return -1;
  }
  return msSince(start);
}

bool answersVersion() {
  try {
    return vk::test::get(kPort, "/__vendrakoli_version").body == vk::kVersionText;
  } catch (const std::exception&) {
    return false;
  }
}

void raiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// A kept-alive connection that has had one answer to a version request with
// `extra` fields; all on one event loop, so each costs this side one
// descriptor (test::Client brings a loop of its own).
std::optional<tcp::socket> answeredConnection(net::io_context& io, const std::string& extra = {}) {
  tcp::socket s(io);
  s.connect({net::ip::address_v4::loopback(), kPort});
  net::write(s, net::buffer("GET /__vendrakoli_version HTTP/1.1\r\n" + kHost + extra + "\r\n"));
  beast::flat_buffer buffer;
  http::response<http::string_body> res;
  http::read(s, buffer, res);
  if (res.result_int() != 200) return std::nullopt;
  return s;
}

// 1. Idle kept-alive connections, each having had one answer.
void idleConnections(pid_t server) {
  const long before = rssKiB(server);
  net::io_context io;
  std::vector<tcp::socket> idle;
  const auto end = Clock::now() + kPartTimeLimit;
  try {
    while (static_cast<int>(idle.size()) < kIdleConnections && Clock::now() < end) {
      auto s = answeredConnection(io);
      if (!s) break;
      idle.push_back(std::move(*s));
    }
  } catch (const std::exception& e) {
    std::printf("  (stopped opening at %zu: %s)\n", idle.size(), e.what());
  }
  const double load = pageLoad();
  const long after = rssKiB(server);
  std::printf("idle kept-alive connections held: %zu; fresh page load %s (%.1f ms); RSS %ld -> %ld KiB (+%.1f MiB)\n",
              idle.size(), load >= 0 ? "completed" : "FAILED", load, before, after, (after - before) / 1024.0);
}

// 2. Stalled downloads and slowloris heads, then page loads.
void stallsAndSlowloris() {
  std::vector<std::unique_ptr<Client>> stalled, slow;
  for (int i = 0; i < kStalled; ++i) {
    auto c = std::make_unique<Client>(kPort);
    c->socket().set_option(net::socket_base::receive_buffer_size(4096));
    c->send("GET /de440s-data.js HTTP/1.1\r\n" + kHost + "\r\n");  // and never read
    stalled.push_back(std::move(c));
  }
  for (int i = 0; i < kSlowloris; ++i) {
    auto c = std::make_unique<Client>(kPort);
    c->send("GET / HTTP/1.1\r\n" + kHost + "X-Slow: ");
    slow.push_back(std::move(c));
  }
  std::atomic<bool> stop{false};
  std::thread dripper([&] {
    while (!stop) {
      for (auto& c : slow) {
        boost::system::error_code ec;
        c->socket().write_some(net::buffer("a", 1), ec);
      }
      std::this_thread::sleep_for(100ms);
    }
  });
  std::this_thread::sleep_for(500ms);  // let the stalled answers fill their buffers
  std::vector<double> loads;
  int failed = 0;
  for (int i = 0; i < kPageLoadsUnderLoad; ++i) {
    const double t = pageLoad();
    if (t < 0)
      ++failed;
    else
      loads.push_back(t);
  }
  stop = true;
  dripper.join();
  std::sort(loads.begin(), loads.end());
  if (loads.empty()) {
    std::printf("page load under %d stalled + %d slowloris: all %d FAILED\n", kStalled, kSlowloris, failed);
    return;
  }
  std::printf("page load under %d stalled + %d slowloris: median %.1f ms, max %.1f ms (%d loads, %d failed)\n",
              kStalled, kSlowloris, loads[loads.size() / 2], loads.back(), kPageLoadsUnderLoad, failed);
}

// 3. Large heads on kept-alive connections that then stay idle.
void largeHeads(pid_t server) {
  const long before = rssKiB(server);
  const std::string big = "X-Big: " + std::string(kLargeHeadBytes, 'a') + "\r\n";
  net::io_context io;
  std::vector<tcp::socket> held;
  const auto end = Clock::now() + kPartTimeLimit;
  for (int i = 0; i < kLargeHeads && Clock::now() < end; ++i) {
    auto s = answeredConnection(io, big);
    if (!s) break;
    held.push_back(std::move(*s));
  }
  std::this_thread::sleep_for(300ms);
  const long after = rssKiB(server);
  std::printf("%zu idle connections after one %zu-byte head each: RSS %ld -> %ld KiB (+%.1f MiB)\n", held.size(),
              kLargeHeadBytes, before, after, (after - before) / 1024.0);
}

// 4. Mutated heads, each on a connection of its own, source addresses spread
// over 127.0.0.2-9 so the loopback's ephemeral ports last.
std::string mutate(std::mt19937& rng, std::string s) {
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(rng); };
  const int edits = 1 + static_cast<int>(pick(3));
  for (int e = 0; e < edits && !s.empty(); ++e) {
    const std::size_t at = pick(s.size() - 1);
    switch (pick(7)) {
      case 0: s[at] = static_cast<char>(pick(255)); break;
      case 1: s.insert(at, pick(64) + 1, static_cast<char>(pick(255))); break;
      case 2: s.erase(at, pick(16) + 1); break;
      case 3: s.insert(at, s.substr(at, pick(std::min<std::size_t>(s.size() - at, 20'000)))); break;
      case 4: s.insert(at, pick(99) == 0 ? 70'000 : pick(20'000), 'a'); break;
      case 5:
        if (auto p = s.find("\r\n", at); p != std::string::npos) s.erase(p, 1);
        break;
      case 6: s.resize(at); break;
      default: s.insert(at, "\r\n"); break;
    }
  }
  return s;
}

void fuzz() {
  const std::vector<std::string> seeds = {
      "GET / HTTP/1.1\r\n" + kHost + "\r\n",
      "GET /de440s-engine.js?v=1 HTTP/1.1\r\n" + kHost + "Accept: */*\r\nConnection: keep-alive\r\n\r\n",
      "HEAD //de440s-data.js HTTP/1.0\r\n" + kHost + "\r\n",
      "GET http://127.0.0.1:8753/%2e%2e/x HTTP/1.1\r\n" + kHost + "\r\n",
      "POST /__vendrakoli_version HTTP/1.1\r\n" + kHost + "Content-Length: 5\r\n\r\nhello",
      "POST / HTTP/1.1\r\n" + kHost + "Transfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n0\r\nX-T: 1\r\n\r\n",
      "PUT / HTTP/1.1\r\n" + kHost + "Expect: 100-continue\r\nContent-Length: 3\r\n\r\nabc",
      "GET / HTTP/1.1\r\n" + kHost + "\r\nGET /x HTTP/1.1\r\n" + kHost + "Connection: close\r\n\r\n",
  };
  std::atomic<int> next{0}, sent{0}, answered{0};
  const auto end = Clock::now() + kPartTimeLimit;
  std::vector<std::thread> workers;
  for (int w = 0; w < kFuzzThreads; ++w) {
    workers.emplace_back([&, w] {
      std::mt19937 rng(1234 + w);
      net::io_context io;
      for (int i; (i = next++) < kFuzzCases && Clock::now() < end;) {
        const std::string request = mutate(rng, seeds[static_cast<std::size_t>(i) % seeds.size()]);
        tcp::socket s(io);
        boost::system::error_code ec;
        s.open(tcp::v4(), ec);
        s.bind({net::ip::make_address_v4(static_cast<std::uint32_t>(0x7f000002 + i % 8)), 0}, ec);
        s.connect({net::ip::address_v4::loopback(), kPort}, ec);
        if (ec) continue;
        net::write(s, net::buffer(request), ec);
        s.shutdown(tcp::socket::shutdown_send, ec);
        ++sent;
        char sink[65536];
        std::size_t got = 0;
        for (ec = {}; !ec;) got += s.read_some(net::buffer(sink), ec);
        if (got > 0) ++answered;
      }
    });
  }
  for (auto& t : workers) t.join();
  std::printf("mutated heads sent: %d (%d answered); afterwards the server %s\n", sent.load(), answered.load(),
              answersVersion() ? "is alive and answers" : "DOES NOT ANSWER");
}

// The server's open sockets.
int socketsOf(pid_t pid) {
  int n = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(fd.path(), ec).string().starts_with("socket:")) ++n;
  }
  return n;
}

// 5. A launcher at a low descriptor limit; stalled bodies (by length and by
// chunks) and unread answers (three data scripts each over a small window).
void stalledUnderALowLimit() {
  vk::test::BrowserStub quiet;
  vk::test::Child server(kMain, quiet.dir(), {.fileLimit = std::make_pair(kLowDescriptorLimit, kLowDescriptorLimit)});
  const auto calls = quiet.waitForCalls(1, 10s);
  if (calls.empty()) {
    std::printf("low-limit launcher did not start\n");
    return;
  }
  // It may have had to take another port, while 8753 is in TIME_WAIT.
  const std::string& url = calls[0];
  const auto port = static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  std::vector<std::unique_ptr<Client>> bodies, unread;
  for (int i = 0; i < kStalledBodies; ++i) {
    auto c = std::make_unique<Client>(port);
    c->send(i % 2 ? "POST / HTTP/1.1\r\n" + host + "Content-Length: 100\r\n\r\n"
                  : "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n10\r\nabc");
    bodies.push_back(std::move(c));
  }
  for (int i = 0; i < kUnreadAnswers; ++i) {
    auto c = std::make_unique<Client>(port);
    c->socket().set_option(net::socket_base::receive_buffer_size(4096));
    for (int k = 0; k < 3; ++k) c->send("GET /de440s-data.js HTTP/1.1\r\n" + host + "\r\n");
    unread.push_back(std::move(c));
  }
  const auto held = Clock::now();
  std::this_thread::sleep_for(500ms);
  std::vector<double> loads;
  int failed = 0;
  for (int i = 0; i < kPageLoadsUnderLoad; ++i) {
    const double t = pageLoad(port);
    if (t < 0)
      ++failed;
    else
      loads.push_back(t);
  }
  const int socketsAfterLoads = socketsOf(server.pid());
  std::sort(loads.begin(), loads.end());
  std::printf(
      "limit %d, %d stalled bodies + %d unread answers: page load median %.1f ms, max %.1f ms "
      "(%d loads, %d failed); server sockets after the loads %d\n",
      static_cast<int>(kLowDescriptorLimit), kStalledBodies, kUnreadAnswers,
      loads.empty() ? -1.0 : loads[loads.size() / 2], loads.empty() ? -1.0 : loads.back(),
      kPageLoadsUnderLoad, failed, socketsAfterLoads);
  // The last stalled body opened was never needed to make room: it ends at
  // its deadline.
  bodies.back()->readUntilClosed();
  std::printf("the last stalled body closed %.1f s after it was sent; server alive: %s\n",
              msSince(held) / 1000.0, !server.waitExit(0ms) ? "yes" : "NO");
}

}  // namespace

// `launcher_stress stalled` runs only part 5.
int main(int argc, char** argv) {
  raiseDescriptorLimit();
  if (argc > 1 && std::string_view(argv[1]) == "stalled") {
    stalledUnderALowLimit();
    return 0;
  }
  if (answersVersion()) {
    std::fprintf(stderr, "port 8753 is taken; run in a network namespace of its own\n");
    return 1;
  }
  bool alive = false;
  {
    vk::test::BrowserStub quiet;
    vk::test::Child server(kMain, quiet.dir());
    if (quiet.waitForCalls(1, 10s).empty()) {
      std::fprintf(stderr, "the launcher did not start\n");
      return 1;
    }
    std::printf("page load on an idle server: %.1f ms; RSS %ld KiB\n", pageLoad(), rssKiB(server.pid()));
    idleConnections(server.pid());
    stallsAndSlowloris();
    largeHeads(server.pid());
    fuzz();
    alive = !server.waitExit(0ms) && answersVersion();
    std::printf("server process at the end: %s\n", alive ? "alive" : "GONE");
  }  // ended, so that part 5's launcher serves rather than hands over to it
  stalledUnderALowLimit();
  return alive ? 0 : 1;
}
