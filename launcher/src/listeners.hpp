#pragma once
// Reading the kernel's table of TCP sockets (Linux's /proc/net/tcp and
// /proc/net/tcp6): who owns the listeners on a port. A pure function of the
// table's text, so that its reading is tested on fixtures.
#include <cstdint>
#include <string_view>
#include <vector>

namespace vk::listeners {

// The owner (user id) of each socket in `table` that is in the LISTEN state
// on local port `port`, whatever its address, in table order. Lines that do
// not read as socket rows (the heading, a short or garbled line) are skipped.
std::vector<std::uint32_t> ownersOf(std::string_view table, std::uint16_t port);

// Whether a port's listeners may be handed over to by user `uid`: at least one
// listener, and every one of them that user's.
bool allOwnedBy(const std::vector<std::uint32_t>& owners, std::uint32_t uid);

}  // namespace vk::listeners
