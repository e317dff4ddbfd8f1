#include "assets.hpp"

extern "C" {
extern const char vk_page_begin[], vk_page_end[];
extern const char vk_engine_begin[], vk_engine_end[];
extern const char vk_data_begin[], vk_data_end[];
}

namespace vk::assets {
static std::string_view span(const char* b, const char* e) {
  return {b, static_cast<std::size_t>(e - b)};
}
std::string_view page() { return span(vk_page_begin, vk_page_end); }
std::string_view engine() { return span(vk_engine_begin, vk_engine_end); }
std::string_view data() { return span(vk_data_begin, vk_data_end); }
}  // namespace vk::assets
