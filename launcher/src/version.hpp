#pragma once
// The version handshake: one definition, read by the version route (server)
// and by the probe (launcher).
#include <string_view>

namespace vk {

inline constexpr std::string_view kVersionPath = "/__vendrakoli_version";
inline constexpr std::string_view kVersionHeader = "X-Vendrakoli";
inline constexpr std::string_view kVersionText = "1.3.8-khgt-notes-20261021";

}  // namespace vk
