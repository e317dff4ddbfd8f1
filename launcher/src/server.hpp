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

// The largest request head (request line and fields, up to and with the empty
// line that ends them; empty lines before the request line count too); a
// larger one is answered 431 and the connection closed. A chunked body's trailer (its fields) is held
// to the same size; a larger one is answered 413, as part of the body. Well below the 64 KiB the HTTP library allows one
// field, so that no field, and no redirect Location built from a path
// (escaping at most triples it), reaches that limit.
inline constexpr std::uint32_t kHeadLimit = 16 * 1024;

// No route reads a body: one is read and dropped up to this size; a larger one
// is answered 413 and the connection closed.
inline constexpr std::uint64_t kBodyLimit = 1024 * 1024;

// A request's body (after its head, the "100 Continue" included) must arrive
// whole within this time; else the connection is closed without an answer.
inline constexpr std::chrono::seconds kBodyReadTimeout{20};

// An answer must be taken by the client whole within this time (the 7 MB data
// script takes milliseconds over loopback); else the connection is closed.
inline constexpr std::chrono::seconds kWriteTimeout{60};

// An answer whose client has taken none of its bytes for this long no longer
// counts as moving: it may then be closed to make room (see ServerSettings).
inline constexpr std::chrono::seconds kAnswerStall{5};

// After the last answer on a connection its sending side is shut and whatever
// the client still sends is read and dropped for at most this long, so that
// closing never resets an answer the client has not yet received.
inline constexpr std::chrono::seconds kLingerTimeout{5};

// Opens, binds and listens on `endpoint`, platform::prepareListener applied
// before the bind, so that a bind to a port another socket listens on fails
// while one left in TIME_WAIT by an ended run does not. On failure the
// acceptor is left closed.
boost::system::error_code listenOn(boost::asio::ip::tcp::acceptor& acceptor,
                                   const boost::asio::ip::tcp::endpoint& endpoint);

struct ServerSettings {
  std::chrono::steady_clock::duration headerTimeout = kHeaderReadTimeout;
  std::chrono::steady_clock::duration bodyTimeout = kBodyReadTimeout;
  std::chrono::steady_clock::duration writeTimeout = kWriteTimeout;
  std::chrono::steady_clock::duration lingerTimeout = kLingerTimeout;
  std::chrono::steady_clock::duration answerStall = kAnswerStall;
  // Open connections at which the connections that wait on their client (for
  // a request head, new or kept alive; in a body; lingering) and answers
  // stalled for answerStall are closed to make room, the one without progress
  // the longest first; 0 takes platform::connectionCeiling().
  std::size_t maxConnections = 0;
  // Called once when the listener has failed for good.
  std::function<void()> onStopped;
};

// Serves on a listening acceptor, on the acceptor's executor, until the
// acceptor itself is gone (closed or no longer a listening socket); a failed
// accept for want of descriptors, memory or buffers is waited out. Returns at once; the work happens in that executor.
// Only requests addressed to the acceptor's own port are served.
void serve(boost::asio::ip::tcp::acceptor acceptor, Assets assets, ServerSettings settings = {});

// Runs `io` until it runs out of work or is stopped. A failure thrown out of
// one connection's work (inside the HTTP library, where no handler of ours can
// catch it) has by then ended that connection; the loop goes on for the rest.
void runServer(boost::asio::io_context& io);

}  // namespace vk
