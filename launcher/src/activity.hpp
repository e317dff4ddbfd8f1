#pragma once
// The last-activity stamp: whole seconds of the monotonic clock, the only
// value shared between the launcher's flow, the connection tasks and the
// watchdog. Written by an atomic exchange, read by an atomic load. Idleness is
// measured on the monotonic clock, so setting the system's clock neither
// ends the launcher early nor keeps it alive.
#include <cstdint>

namespace vk::activity {

// The current wall-clock time in whole seconds since the Unix epoch
// (fractions dropped); only for the Date header.
std::int64_t wallSeconds();

// The monotonic clock (std::chrono::steady_clock) in whole seconds from its
// own, unspecified start; what the stamp and the watchdog count in.
std::int64_t nowSeconds();

// Stores `seconds` into the stamp (sequentially consistent exchange).
void stamp(std::int64_t seconds);

// Reads the stamp (sequentially consistent load).
std::int64_t last();

}  // namespace vk::activity
