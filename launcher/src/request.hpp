#pragma once
// What the server decides about a connection's bytes before the HTTP library
// reads them, as pure functions of the bytes received.
#include <cstddef>
#include <string_view>

namespace vk::request {

// The empty lines (CRLF) that open what a connection has received ahead of a
// request line.
struct Lead {
  std::size_t bytes = 0;  // of whole empty lines, to be dropped
  bool needMore = false;  // nothing else yet, or a lone CR: read on before parsing
  friend bool operator==(const Lead&, const Lead&) = default;
};

Lead emptyLinesAt(std::string_view received);

}  // namespace vk::request
