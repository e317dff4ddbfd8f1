// Start-up figures of the real `main` executable (a hand-run driver, not
// Google Benchmark, as each sample is one process): start to listening on
// 127.0.0.1:8753, a second launch's hand-over, resident memory while idle,
// and the executable's size. It takes port 8753: run it where that port is
// free, e.g. `unshare -n bash -c 'ip link set lo up && ./launcher_startup_bench'`.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>

#include "launcher.hpp"
#include "server.hpp"

extern char** environ;

namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kMain = VK_MAIN_PATH;
constexpr int kSamples = 30;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A directory with a do-nothing "xdg-open", so no browser opens.
class QuietOpener {
 public:
  QuietOpener() {
    dir_ = std::filesystem::temp_directory_path() / ("vk-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "xdg-open") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(dir_ / "xdg-open", std::filesystem::perms::owner_all);
    path_ = "PATH=" + dir_.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  }
  ~QuietOpener() { std::filesystem::remove_all(dir_); }
  pid_t spawn() const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).substr(0, 5) != "PATH=") env.emplace_back(*e);
    env.push_back(path_);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string exe = kMain;
    char* argv[] = {exe.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) std::exit(1);
    return pid;
  }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

bool connects(net::io_context& io) {
  tcp::socket s(io);
  boost::system::error_code ec;
  s.connect({net::ip::address_v4::loopback(), vk::kFixedPort}, ec);
  return !ec;
}

void waitBindable(net::io_context& io) {
  for (int i = 0; i < 400; ++i) {
    tcp::acceptor a(io);
    if (!vk::listenOn(a, {net::ip::address_v4::loopback(), vk::kFixedPort})) return;
    std::this_thread::sleep_for(250ms);
  }
  std::fprintf(stderr, "port 8753 stays taken\n");
  std::exit(1);
}

void stop(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// "VmRSS: 4324 kB (anon 1100, file 3224)" from /proc/<pid>/status.
std::string rss(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  long total = -1, anon = -1, file = -1;
  for (std::string line; std::getline(in, line);) {
    auto value = [&line] { return std::stol(line.substr(line.find(':') + 1)); };
    if (line.rfind("VmRSS:", 0) == 0) total = value();
    if (line.rfind("RssAnon:", 0) == 0) anon = value();
    if (line.rfind("RssFile:", 0) == 0) file = value();
  }
  return std::to_string(total) + " KiB (anonymous " + std::to_string(anon) + ", file-backed " +
         std::to_string(file) + ")";
}

void fetch(net::io_context& io, const std::string& target) {
  tcp::socket s(io);
  s.connect({net::ip::address_v4::loopback(), vk::kFixedPort});
  const std::string req = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(vk::kFixedPort) +
                          "\r\nConnection: close\r\n\r\n";
  net::write(s, net::buffer(req));
  boost::system::error_code ec;
  std::vector<char> sink(1 << 20);
  while (!ec) s.read_some(net::buffer(sink), ec);
}

struct Stats {
  double median, min, max;
};
Stats stats(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.front(), v.back()};
}

}  // namespace

int main() {
  net::io_context io;
  QuietOpener opener;
  if (connects(io)) {
    std::fprintf(stderr, "port 8753 is taken; run in a network namespace of its own\n");
    return 1;
  }

  // Start to listening: from spawning the process to the first accepted connect.
  std::vector<double> listening;
  for (int i = 0; i < kSamples; ++i) {
    waitBindable(io);
    const auto start = Clock::now();
    const pid_t pid = opener.spawn();
    while (!connects(io)) std::this_thread::sleep_for(100us);
    listening.push_back(ms(Clock::now() - start));
    stop(pid);
  }

  // Hand-over: a second launch while the first serves, from spawn to its exit.
  waitBindable(io);
  const pid_t first = opener.spawn();
  while (!connects(io)) std::this_thread::sleep_for(100us);
  std::vector<double> handover;
  for (int i = 0; i < kSamples; ++i) {
    const auto start = Clock::now();
    const pid_t second = opener.spawn();
    int status = 0;
    waitpid(second, &status, 0);
    handover.push_back(ms(Clock::now() - start));
  }

  // Resident memory while idle: after start-up, then after one full page load.
  std::this_thread::sleep_for(500ms);
  const std::string rssStart = rss(first);
  for (const char* t : {"/", "/de440s-data.js", "/de440s-engine.js"}) fetch(io, t);
  std::this_thread::sleep_for(500ms);
  const std::string rssLoaded = rss(first);
  stop(first);

  const auto exeSize = std::filesystem::file_size(kMain);
  const auto assets = vk::Assets::embedded();
  const auto assetBytes = assets.page.size() + assets.engine.size() + assets.data.size();

  const Stats l = stats(listening), h = stats(handover);
  std::printf("start to listening   median %.2f ms (min %.2f, max %.2f; %d runs)\n", l.median, l.min, l.max, kSamples);
  std::printf("hand-over (2nd run)  median %.2f ms (min %.2f, max %.2f; %d runs)\n", h.median, h.min, h.max, kSamples);
  std::printf("idle RSS after start       %s\n", rssStart.c_str());
  std::printf("idle RSS after a page load %s\n", rssLoaded.c_str());
  std::printf("executable size      %ju bytes (%zu of them the three assets)\n",
              static_cast<std::uintmax_t>(exeSize), assetBytes);
  return 0;
}
