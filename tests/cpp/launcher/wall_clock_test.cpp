// The watchdog and the activity stamp against a jump of the wall clock. The
// system's clock is never set: this program's own clock_gettime stands in
// front of the C library's and moves CLOCK_REALTIME by an offset the test
// chooses (std::chrono::system_clock reads it there), leaving the monotonic
// clock alone. Its own executable, so no other test runs with the stand-in.
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>

#include <boost/asio/io_context.hpp>

#include "activity.hpp"
#include "server.hpp"
#include "test_support.hpp"
#include "watchdog.hpp"

namespace {
std::atomic<long> wallOffsetSeconds{0};
}  // namespace

extern "C" int clock_gettime(clockid_t id, timespec* ts) {
  const long r = syscall(SYS_clock_gettime, id, ts);
  if (r == 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) ts->tv_sec += wallOffsetSeconds.load();
  return static_cast<int>(r);
}

namespace vk {
namespace {

using namespace std::chrono_literals;
constexpr long kDay = 86'400;

// Moves the wall clock for one test.
class WallClockJump : public testing::Test {
 protected:
  void TearDown() override { wallOffsetSeconds = 0; }

  void jump(long seconds) {
    const std::int64_t before = activity::wallSeconds();
    wallOffsetSeconds += seconds;
    // The stand-in is what the program reads: otherwise this test proves nothing.
    ASSERT_NEAR(activity::wallSeconds() - before, seconds, 5);
  }

  // A page load as the browser makes it, on the real server.
  static void loadThePage() {
    test::TestServer server(Assets::embedded());
    ASSERT_EQ(test::get(server.port(), "/").status, 200u);
  }

  // Runs the watchdog (idle limit `limit`, a tick every 20 ms) for at most
  // `within`; the time it ended after, or nullopt.
  static std::optional<double> endsAfter(std::int64_t limit, std::chrono::milliseconds within) {
    boost::asio::io_context io;
    std::optional<double> ended;
    const auto start = test::Clock::now();
    WatchdogSettings s;  // the default clock
    s.period = 20ms;
    s.idleLimitSeconds = limit;
    s.onIdle = [&] {
      ended = test::secondsSince(start);
      io.stop();
    };
    startWatchdog(io.get_executor(), s);
    io.run_for(within);
    return ended;
  }
};

// The clock set a day forward right after a page load: the launcher serves on.
TEST_F(WallClockJump, ForwardDoesNotEndIt) {
  loadThePage();
  jump(kDay);
  EXPECT_EQ(endsAfter(60, 500ms), std::nullopt);
}

// The clock set a day back: the launcher still ends once idle past the limit
// (1 s here).
TEST_F(WallClockJump, BackDoesNotKeepItAlive) {
  loadThePage();
  jump(-kDay);
  EXPECT_TRUE(endsAfter(1, 30s)) << "still alive 30 s after the last page load";
}

}  // namespace
}  // namespace vk
