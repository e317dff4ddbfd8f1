// The asset server as the launcher runs it, on 127.0.0.1 and a port the
// system picks, for browser suites that need to see which loads count as
// activity: prints "port <n>" once listening, then "stamp" each
// time a request stamps the activity clock. Ends when its standard input
// closes.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "activity.hpp"
#include "assets.hpp"
#include "server.hpp"

namespace {

namespace net = boost::asio;

// Far in the past of the monotonic clock: any stamp moves it.
constexpr std::int64_t kUnstamped = -1'000'000;

void watch(net::steady_timer& timer) {
  timer.expires_after(std::chrono::milliseconds(10));
  timer.async_wait([&timer](const boost::system::error_code& ec) {
    if (ec) return;
    // The same thread as the server's, so no stamp falls between the two.
    if (vk::activity::last() != kUnstamped) {
      std::printf("stamp\n");
      std::fflush(stdout);
      vk::activity::stamp(kUnstamped);
    }
    watch(timer);
  });
}

}  // namespace

int main() {
  net::io_context io{1};
  net::ip::tcp::acceptor acceptor(io);
  if (const auto ec = vk::listenOn(acceptor, {net::ip::address_v4::loopback(), 0})) {
    std::fprintf(stderr, "listen: %s\n", ec.message().c_str());
    return 1;
  }
  std::printf("port %u\n", static_cast<unsigned>(acceptor.local_endpoint().port()));
  std::fflush(stdout);
  vk::activity::stamp(kUnstamped);
  vk::serve(std::move(acceptor), vk::Assets::embedded());
  net::steady_timer timer(io);
  watch(timer);
  // The suite ends this program by closing its standard input.
  std::thread([&io] {
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    io.stop();
  }).detach();
  io.run();
  return 0;
}
