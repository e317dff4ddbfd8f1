#pragma once
// The served assets: three byte blocks held in the executable's image and never
// changed.
#include <string_view>

namespace vk {

struct Assets {
  std::string_view page;
  std::string_view engine;
  std::string_view data;

  // The blocks compiled into this executable (assets.S); they live as long as
  // the process.
  static Assets embedded();
};

}  // namespace vk
