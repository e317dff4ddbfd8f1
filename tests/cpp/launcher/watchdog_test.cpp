// The idle watchdog: its decision, and the ticker with an injected clock and
// period (no test waits ten minutes).
#include "watchdog.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "activity.hpp"

namespace vk {
namespace {

using namespace std::chrono_literals;

TEST(IsIdle, StrictlyMoreThan600Seconds) {
  struct Case {
    std::int64_t now, stamp;
    bool idle;
  };
  for (const Case& c : std::initializer_list<Case>{
           {1000, 1000, false},
           {1600, 1000, false},  // exactly 600 keeps
           {1601, 1000, true},   // 601 ends
           {1000 + 585, 1000, false},
           {1000 + 630, 1000, true},
           {900, 1000, false},           // clock set back
           {1000 + 10'000, 1000, true},  // clock set forward by hours
       })
    EXPECT_EQ(isIdle(c.now, c.stamp), c.idle) << c.now << " - " << c.stamp;
}

// Runs the ticker with a fake wall clock that advances 45 s per tick (the real
// period) while the real period is 1 ms; returns the tick at which it ends.
// `onTick(tick)` may stamp activity, as a page load would.
int tickAtWhichItEnds(std::function<void(int)> onTick = {}) {
  boost::asio::io_context io;
  const std::int64_t start = 1'800'000'000;
  activity::stamp(start);
  int ticks = 0;
  int endedAt = 0;
  WatchdogSettings s;
  s.period = 1ms;
  s.clock = [&] {
    ++ticks;
    if (onTick) onTick(ticks);
    return start + 45 * ticks;
  };
  s.onIdle = [&] {
    endedAt = ticks;
    io.stop();
  };
  startWatchdog(io.get_executor(), s);
  io.run_for(10s);
  return endedAt;
}

TEST(Watchdog, NoPageLoadEndsAtTheFourteenthTick) {
  // 13 ticks: 585 s; 14 ticks: 630 s > 600.
  EXPECT_EQ(tickAtWhichItEnds(), 14);
}

TEST(Watchdog, APageLoadPostponesTheEnd) {
  const std::int64_t start = 1'800'000'000;
  // A load at the tenth tick (450 s) moves the end to the first tick more than
  // 600 s later: 24 * 45 = 1080 > 1050.
  EXPECT_EQ(tickAtWhichItEnds([&](int tick) {
              if (tick == 10) activity::stamp(start + 450);
            }),
            24);
}

TEST(Watchdog, FirstTickComesOnePeriodAfterStart) {
  boost::asio::io_context io;
  activity::stamp(0);
  const auto started = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point firstTick{};
  WatchdogSettings s;
  s.period = 80ms;
  s.clock = [&] {
    firstTick = std::chrono::steady_clock::now();
    return std::int64_t{601};
  };
  s.onIdle = [&] { io.stop(); };
  startWatchdog(io.get_executor(), s);
  io.run_for(5s);
  EXPECT_GE(firstTick - started, 80ms);
  EXPECT_LT(firstTick - started, 1s);
}

TEST(WatchdogDeathTest, IdleEndingExitsWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        boost::asio::io_context io;
        activity::stamp(1000);
        WatchdogSettings s;  // default ending: std::_Exit(0)
        s.period = 1ms;
        s.clock = [] { return std::int64_t{1601}; };
        startWatchdog(io.get_executor(), s);
        io.run_for(5s);
        std::abort();  // not reached when the watchdog ends the process
      },
      testing::ExitedWithCode(0), "");
}

TEST(WatchdogDeathTest, ExactlySixHundredSecondsKeepsRunning) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        boost::asio::io_context io;
        activity::stamp(1000);
        WatchdogSettings s;
        s.period = 1ms;
        s.clock = [] { return std::int64_t{1600}; };
        startWatchdog(io.get_executor(), s);
        io.run_for(200ms);  // some two hundred ticks, none ends it
        std::_Exit(3);
      },
      testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace vk
