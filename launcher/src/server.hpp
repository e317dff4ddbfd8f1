#pragma once
// The asset server: plain HTTP/1.1 with keep-alive over a loopback
// listener, one Session object per connection (see server.cpp).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

#include "assets.hpp"

namespace vk {

// A request's line and headers must arrive within this time, counted on a new
// connection from the first read and on a kept-alive one from the first byte
// of the next request.
inline constexpr std::chrono::seconds kHeaderReadTimeout{5};

// The largest request head (request line, fields, and a chunked body's
// trailer); a larger one is answered 431 and the connection closed. Well below
// the 64 KiB the HTTP library allows one field, so that no field, and no
// redirect Location built from a path (escaping at most triples it), reaches
// that limit.
inline constexpr std::uint32_t kHeadLimit = 16 * 1024;

// No route reads a body: one is read and dropped up to this size; a larger one
// is answered 413 and the connection closed.
inline constexpr std::uint64_t kBodyLimit = 1024 * 1024;

// After the last answer on a connection its sending side is shut and whatever
// the client still sends is read and dropped for at most this long, so that
// closing never resets an answer the client has not yet received.
inline constexpr std::chrono::seconds kLingerTimeout{5};

// Opens, binds and listens on `endpoint` without any address-reuse option
// (platform::prepareListener is applied before the bind), so that a bind to a
// port in use fails. On failure the acceptor is left closed.
boost::system::error_code listenOn(boost::asio::ip::tcp::acceptor& acceptor,
                                   const boost::asio::ip::tcp::endpoint& endpoint);

struct ServerSettings {
  std::chrono::steady_clock::duration headerTimeout = kHeaderReadTimeout;
  std::chrono::steady_clock::duration lingerTimeout = kLingerTimeout;
  // Open connections at which the longest-idle kept-alive ones are closed to
  // make room; 0 takes platform::connectionCeiling().
  std::size_t maxConnections = 0;
  // Called once when the listener has failed for good.
  std::function<void()> onStopped;
};

// Serves on a listening acceptor, on the acceptor's executor, until the
// acceptor fails for good. Returns at once; the work happens in that executor.
// Only requests addressed to the acceptor's own port are served.
void serve(boost::asio::ip::tcp::acceptor acceptor, Assets assets, ServerSettings settings = {});

// Runs `io` until it runs out of work or is stopped. A failure thrown out of
// one connection's work (inside the HTTP library, where no handler of ours can
// catch it) has by then ended that connection; the loop goes on for the rest.
void runServer(boost::asio::io_context& io);

}  // namespace vk
