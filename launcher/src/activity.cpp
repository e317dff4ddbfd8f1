#include "activity.hpp"

#include <atomic>
#include <chrono>

namespace vk::activity {
namespace {
// The one piece of shared mutable state in the program.
std::atomic<std::int64_t> lastActivity{0};
}  // namespace

std::int64_t wallSeconds() {
  using namespace std::chrono;
  return floor<seconds>(system_clock::now()).time_since_epoch().count();
}

std::int64_t nowSeconds() {
  using namespace std::chrono;
  return floor<seconds>(steady_clock::now()).time_since_epoch().count();
}

void stamp(std::int64_t seconds) { lastActivity.exchange(seconds, std::memory_order_seq_cst); }

std::int64_t last() { return lastActivity.load(std::memory_order_seq_cst); }

}  // namespace vk::activity
