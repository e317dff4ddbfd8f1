#include "watchdog.hpp"

#include <cstdlib>
#include <memory>

#include <boost/asio/steady_timer.hpp>

#include "activity.hpp"

namespace vk {
namespace {

class Watchdog : public std::enable_shared_from_this<Watchdog> {
 public:
  Watchdog(const boost::asio::any_io_executor& executor, WatchdogSettings settings)
      : timer_(executor), settings_(std::move(settings)) {
    if (!settings_.clock) settings_.clock = activity::nowSeconds;
    if (!settings_.onIdle) settings_.onIdle = [] { std::_Exit(0); };
  }

  void start() {
    timer_.expires_after(settings_.period);
    wait();
  }

 private:
  void wait() {
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
      if (ec) return;  // only when the io_context itself goes away
      self->tick();
    });
  }

  void tick() {
    if (isIdle(settings_.clock(), activity::last(), settings_.idleLimitSeconds)) {
      settings_.onIdle();
      return;
    }
    timer_.expires_at(timer_.expiry() + settings_.period);
    wait();
  }

  boost::asio::steady_timer timer_;
  WatchdogSettings settings_;
};

}  // namespace

void startWatchdog(const boost::asio::any_io_executor& executor, WatchdogSettings settings) {
  std::make_shared<Watchdog>(executor, std::move(settings))->start();
}

}  // namespace vk
