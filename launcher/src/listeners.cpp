#include "listeners.hpp"

#include <algorithm>
#include <charconv>

namespace vk::listeners {
namespace {

// The kernel's code for a socket in the LISTEN state.
constexpr unsigned kListenState = 0x0A;

// Splits a line on runs of spaces.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    out.push_back(line.substr(start, end - start));
    pos = end;
  }
  return out;
}

template <class T>
bool readNumber(std::string_view text, int base, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::vector<std::uint32_t> ownersOf(std::string_view table, std::uint16_t port) {
  // A row: "sl local_address rem_address st tx_queue:rx_queue tr:tm->when
  // retrnsmt uid ...", the local address as hex "ADDRESS:PORT".
  std::vector<std::uint32_t> owners;
  std::size_t pos = 0;
  while (pos < table.size()) {
    const std::size_t end = std::min(table.find('\n', pos), table.size());
    const std::vector<std::string_view> w = words(table.substr(pos, end - pos));
    pos = end + 1;
    if (w.size() < 8 || w[0].empty() || w[0].back() != ':') continue;
    const std::size_t colon = w[1].rfind(':');
    if (colon == std::string_view::npos) continue;
    unsigned slot = 0, localPort = 0, state = 0;
    std::uint32_t uid = 0;
    if (!readNumber(w[0].substr(0, w[0].size() - 1), 10, slot) ||
        !readNumber(w[1].substr(colon + 1), 16, localPort) || !readNumber(w[3], 16, state) ||
        !readNumber(w[7], 10, uid))
      continue;
    if (localPort == port && state == kListenState) owners.push_back(uid);
  }
  return owners;
}

bool allOwnedBy(const std::vector<std::uint32_t>& owners, std::uint32_t uid) {
  return !owners.empty() && std::all_of(owners.begin(), owners.end(), [uid](std::uint32_t o) { return o == uid; });
}

}  // namespace vk::listeners
