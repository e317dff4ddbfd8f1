#pragma once
// The asset server: plain HTTP/1.1 with keep-alive over a loopback
// listener, one Session object per connection (see server.cpp).
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

namespace vk {

// The three byte blocks the routes send; they must outlive the server.
struct Assets {
  std::string_view page;
  std::string_view engine;
  std::string_view data;
};

// A request's line and headers must arrive within this time, counted on a new
// connection from the first read and on a kept-alive one from the first byte
// of the next request. There is no other time-out.
inline constexpr std::chrono::seconds kHeaderReadTimeout{5};

// The HTTP server's size limit for a request head (the body has none: it is
// read and dropped).
inline constexpr std::uint32_t kHeaderLimit = 1 << 20;

// Opens, binds and listens on `endpoint` without any address-reuse option
// (platform::makeExclusive is applied before the bind), so that a bind to a
// port in use fails. On failure the acceptor is left closed.
boost::system::error_code listenOn(boost::asio::ip::tcp::acceptor& acceptor,
                                   const boost::asio::ip::tcp::endpoint& endpoint);

struct ServerSettings {
  std::chrono::steady_clock::duration headerTimeout = kHeaderReadTimeout;
  // Called once when the listener has failed for good.
  std::function<void()> onStopped;
};

// Serves on a listening acceptor, on the acceptor's executor, until the
// acceptor fails for good. Returns at once; the work happens in that executor.
void serve(boost::asio::ip::tcp::acceptor acceptor, Assets assets, ServerSettings settings = {});

}  // namespace vk
