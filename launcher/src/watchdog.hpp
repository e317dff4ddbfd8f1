#pragma once
// The idle watchdog: a periodic ticker that ends the process once
// the last-activity stamp is more than 600 s old.
#include <chrono>
#include <cstdint>
#include <functional>

#include <boost/asio/any_io_executor.hpp>

namespace vk {

inline constexpr std::int64_t kIdleLimitSeconds = 600;
inline constexpr std::chrono::seconds kWatchdogPeriod{45};

// The watchdog's decision: idle strictly longer than the limit (600 keeps, 601 ends).
constexpr bool isIdle(std::int64_t nowSeconds, std::int64_t lastActivitySeconds,
                      std::int64_t limitSeconds = kIdleLimitSeconds) {
  return nowSeconds - lastActivitySeconds > limitSeconds;
}

struct WatchdogSettings {
  std::chrono::steady_clock::duration period = kWatchdogPeriod;
  std::int64_t idleLimitSeconds = kIdleLimitSeconds;
  // The clock the stamp counts in, in whole seconds; by default the monotonic
  // activity::nowSeconds. The stamp is read from vk::activity.
  std::function<std::int64_t()> clock;
  // What ending the process means; by default std::_Exit(0): no clean-up,
  // no waiting for connections.
  std::function<void()> onIdle;
};

// Starts the ticker on `executor`: the first tick one period from now, then
// every period (no drift). It runs until the process ends.
void startWatchdog(const boost::asio::any_io_executor& executor, WatchdogSettings settings = {});

}  // namespace vk
