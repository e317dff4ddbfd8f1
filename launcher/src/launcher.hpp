#pragma once
// The launcher's start-up flow: listen on the fixed port or hand over to a
// running instance there, else the same on each fallback port in turn, else
// listen on a port the system picks; then stamp, watchdog, server, browser,
// serve.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "server.hpp"

namespace vk {

inline constexpr std::uint16_t kFixedPort = 8753;

// The ports tried, in this order, when another program holds the fixed one,
// before one the system picks. The page's settings live per address: a fixed
// list brings a later launch back to the address of the last one.
inline constexpr std::array<std::uint16_t, 3> kFallbackPorts = {8754, 8755, 8756};

// "http://127.0.0.1:<port>/": the page URL of the instance on that port.
std::string pageUrl(std::uint16_t port);

// The one log line: "YYYY/MM/DD HH:MM:SS <text>\n" in local time.
std::string logLine(const std::tm& localTime, std::string_view text);

// Runs the whole start-up and serves until the process ends. Returns when the
// launcher hands over, cannot listen at all (or has no descriptors left to
// start with), or its listener fails for good; never throws. The caller then ends the process with status 0.
void runLauncher();

}  // namespace vk
