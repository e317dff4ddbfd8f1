#pragma once
#include <string_view>

// The served assets, held in the executable's image and never changed.
namespace vk::assets {
std::string_view page();
std::string_view engine();
std::string_view data();
}  // namespace vk::assets
