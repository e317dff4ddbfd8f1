#pragma once
// The last-activity stamp: whole wall-clock seconds since the Unix
// epoch, the only value shared between the launcher's flow, the connection
// tasks and the watchdog. Written by an atomic exchange, read by an atomic load.
#include <cstdint>

namespace vk::activity {

// The current wall-clock time in whole seconds (fractions dropped).
std::int64_t wallSeconds();

// Stores `seconds` into the stamp (sequentially consistent exchange).
void stamp(std::int64_t seconds);

// Reads the stamp (sequentially consistent load).
std::int64_t last();

}  // namespace vk::activity
