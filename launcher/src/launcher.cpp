#include "launcher.hpp"

#include <cstdio>
#include <iostream>

#include <boost/asio/io_context.hpp>

#include "activity.hpp"
#include "assets.hpp"
#include "platform.hpp"
#include "probe.hpp"
#include "watchdog.hpp"

namespace vk {
namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;

const net::ip::address_v4 kLoopback = net::ip::address_v4::loopback();

// What became of one port at start-up.
enum class Start { Listening,
                   HandedOver,
                   Taken };

void logFailure(std::string_view text) {
  const std::time_t now = std::time(nullptr);
  // Called once, from the launcher's flow, before any other task exists.
  const std::tm* local = std::localtime(&now);
  std::cerr << logLine(local ? *local : std::tm{}, text) << std::flush;
}

}  // namespace

std::string pageUrl(std::uint16_t port) {
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}

std::string logLine(const std::tm& t, std::string_view text) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::string line(stamp);
  line.append(text);
  line.push_back('\n');
  return line;
}

void runLauncher() {
  try {
    net::io_context io{1};
    tcp::acceptor acceptor{io};

    // The fixed port, then each fallback port: listen there, or hand over to
    // an instance of this version that holds it and runs as this user. Else a
    // port the system picks. Another user's program on a port is never asked:
    // the browser would give it this origin (its storage, its notification
    // permission).
    const auto listenOrHandOver = [&](std::uint16_t p) {
      if (!listenOn(acceptor, {kLoopback, p})) return Start::Listening;
      if (platform::listenerIsOurs(p) && probe::probeVersion({kLoopback, p})) {
        platform::openBrowser(pageUrl(p));
        return Start::HandedOver;
      }
      return Start::Taken;
    };
    Start start = listenOrHandOver(kFixedPort);
    for (const std::uint16_t p : kFallbackPorts) {
      if (start != Start::Taken) break;
      start = listenOrHandOver(p);
    }
    if (start == Start::HandedOver) return;
    if (start == Start::Taken) {
      if (const auto ec = listenOn(acceptor, {kLoopback, 0})) {
        logFailure(ec.message());
        return;
      }
    }

    boost::system::error_code ec;
    const std::uint16_t port = acceptor.local_endpoint(ec).port();
    if (ec) return;

    // The start-up stamp counts as activity, so a launch whose page is never
    // loaded still ends by itself.
    activity::stamp(activity::nowSeconds());
    startWatchdog(io.get_executor());
    serve(std::move(acceptor), Assets::embedded(), {.onStopped = [&io] { io.stop(); }});

    // The listener is bound, so the browser's first connection waits in the
    // listen queue until the loop below accepts it.
    platform::openBrowser(pageUrl(port));

    // Serve until the listener fails for good.
    runServer(io);
  } catch (const boost::system::system_error& e) {
    // Only set-up throws here, when the system refuses the event loop its
    // descriptors (none left at start-up): the one log line, as for a failed
    // listen.
    logFailure(e.code().message());
  }
}

}  // namespace vk
