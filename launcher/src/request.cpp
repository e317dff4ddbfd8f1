#include "request.hpp"

namespace vk::request {

Lead emptyLinesAt(std::string_view received) {
  constexpr std::string_view kLineEnd = "\r\n";
  Lead lead;
  while (received.substr(lead.bytes, kLineEnd.size()) == kLineEnd) lead.bytes += kLineEnd.size();
  const std::string_view rest = received.substr(lead.bytes);
  lead.needMore = rest.empty() || rest == "\r";
  return lead;
}

}  // namespace vk::request
