#include "assets.hpp"

extern "C" {
extern const char vk_page_begin[], vk_page_end[];
extern const char vk_engine_begin[], vk_engine_end[];
extern const char vk_data_begin[], vk_data_end[];
}

namespace vk {
namespace {
std::string_view span(const char* b, const char* e) { return {b, static_cast<std::size_t>(e - b)}; }
}  // namespace

Assets Assets::embedded() {
  return {span(vk_page_begin, vk_page_end), span(vk_engine_begin, vk_engine_end),
          span(vk_data_begin, vk_data_end)};
}

}  // namespace vk
