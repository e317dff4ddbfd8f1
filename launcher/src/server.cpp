#include "server.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "activity.hpp"
#include "platform.hpp"
#include "routes.hpp"
#include "version.hpp"

namespace vk {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using boost::system::error_code;

// A request body type that reads every byte and keeps none: a POST body is
// consumed so that the connection stays in step, and nothing looks at it.
struct DiscardBody {
  struct value_type {};
  class reader {
   public:
    template <bool isRequest, class Fields>
    reader(http::header<isRequest, Fields>&, value_type&) {}
    void init(const boost::optional<std::uint64_t>&, error_code& ec) { ec = {}; }
    template <class ConstBufferSequence>
    std::size_t put(const ConstBufferSequence& buffers, error_code& ec) {
      ec = {};
      return net::buffer_size(buffers);
    }
    void finish(error_code& ec) { ec = {}; }
  };
};

using RequestParser = http::request_parser<DiscardBody>;
// The body is a view of the embedded bytes: nothing is copied per request.
using Response = http::response<http::span_body<const char>>;

constexpr std::string_view kTextPlain = "text/plain; charset=utf-8";
constexpr std::string_view kTextJavaScript = "text/javascript; charset=utf-8";
constexpr std::string_view kTextHtml = "text/html; charset=utf-8";
constexpr std::string_view kNoStore = "no-store";
constexpr std::string_view kNoSniff = "nosniff";
constexpr std::string_view kNotFoundBody = "404 page not found\n";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Header names are written out in canonical form, each spelled once here.
constexpr std::string_view kContentType = "Content-Type";
constexpr std::string_view kCacheControl = "Cache-Control";
constexpr std::string_view kContentTypeOptions = "X-Content-Type-Options";
constexpr std::string_view kDate = "Date";
constexpr std::string_view kLocation = "Location";

// The fixed answer for one routing choice. `head` sends the same headers
// (Content-Length included) without the body.
void fillResponse(Response& res, const routes::Choice& choice, const Assets& assets, bool head) {
  std::string_view body;
  res.result(http::status::ok);
  switch (choice.answer) {
    case routes::Answer::Version:
      res.set(kVersionHeader, kVersionText);
      res.set(kContentType, kTextPlain);
      body = kVersionText;
      break;
    case routes::Answer::Engine:
    case routes::Answer::Data:
      res.set(kContentType, kTextJavaScript);
      res.set(kCacheControl, kNoStore);
      body = choice.answer == routes::Answer::Engine ? assets.engine : assets.data;
      break;
    case routes::Answer::Page:
      res.set(kContentType, kTextHtml);
      res.set(kCacheControl, kNoStore);
      res.set(kContentTypeOptions, kNoSniff);
      body = assets.page;
      break;
    case routes::Answer::NotFound:
      res.result(http::status::not_found);
      res.set(kContentType, kTextPlain);
      res.set(kContentTypeOptions, kNoSniff);
      body = kNotFoundBody;
      break;
    case routes::Answer::Redirect:
      res.result(http::status::moved_permanently);
      res.set(kLocation, choice.location);
      break;
  }
  res.set(kDate, routes::httpDate(activity::wallSeconds()));
  res.content_length(body.size());
  if (!head) res.body() = {body.data(), body.size()};
}

// One connection: owns its stream (socket and header timer), its read buffer
// and the message in flight, and keeps itself alive through its handlers.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const Assets& assets, std::chrono::steady_clock::duration headerTimeout)
      : stream_(std::move(socket)), assets_(assets), headerTimeout_(headerTimeout) {}

  // On a new connection the header clock starts with the first read.
  void run() { readHead(); }

 private:
  // On a kept-alive connection the clock starts when the next request's first
  // bytes arrive; until then the connection may idle without limit.
  void awaitNextRequest() {
    if (buffer_.size() > 0) return readHead();  // pipelined bytes already here
    stream_.socket().async_wait(tcp::socket::wait_read,
                                [self = shared_from_this()](const error_code& ec) {
                                  if (!ec) self->readHead();
                                });
  }

  void readHead() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(boost::none);
    stream_.expires_after(headerTimeout_);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](const error_code& ec, std::size_t) {
                              self->onHead(ec);
                            });
  }

  void onHead(const error_code& ec) {
    // A time-out, a malformed head or a closed connection: close, no answer.
    if (ec) return;
    stream_.expires_never();
    const auto& req = parser_->get();
    choice_ = routes::choose(std::string_view(req.target().data(), req.target().size()));
    // The page route stamps before anything at all is sent.
    if (routes::stampsActivity(choice_.answer)) activity::stamp(activity::wallSeconds());
    const auto expect = req[http::field::expect];
    if (!parser_->is_done() && beast::iequals(expect, "100-continue")) {
      net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                       [self = shared_from_this()](const error_code& ec, std::size_t) {
                         if (!ec) self->readBody();
                       });
      return;
    }
    readBody();
  }

  void readBody() {
    if (parser_->is_done()) return respond();
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](const error_code& ec, std::size_t) {
                       if (!ec) self->respond();
                     });
  }

  void respond() {
    const auto& req = parser_->get();
    response_.emplace();
    response_->version(11);
    fillResponse(*response_, choice_, assets_, req.method() == http::verb::head);
    response_->keep_alive(req.keep_alive());
    http::async_write(stream_, *response_,
                      [self = shared_from_this()](const error_code& ec, std::size_t) {
                        self->onWritten(ec);
                      });
  }

  void onWritten(const error_code& ec) {
    // A client that went away ends only its own exchange.
    if (ec) return;
    const bool keepAlive = response_->keep_alive();
    response_.reset();
    if (!keepAlive) {
      error_code ignored;
      stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
      return;
    }
    awaitNextRequest();
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  std::optional<Response> response_;
  routes::Choice choice_{routes::Answer::NotFound, {}};
  const Assets assets_;
  const std::chrono::steady_clock::duration headerTimeout_;
};

// Accept errors that say "try again later" (descriptors or memory short, a
// connection that died in the queue) rather than "the listener is gone".
bool isTransientAcceptError(const error_code& ec) {
  using namespace net::error;
  return ec == connection_aborted || ec == connection_reset || ec == no_descriptors ||
         ec == no_buffer_space || ec == no_memory || ec == try_again || ec == interrupted ||
         ec == timed_out || ec == would_block ||
         ec == boost::system::errc::too_many_files_open_in_system;
}

// The accept loop: one Session per accepted connection.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(tcp::acceptor acceptor, Assets assets, ServerSettings settings)
      : acceptor_(std::move(acceptor)),
        backoff_(acceptor_.get_executor()),
        assets_(assets),
        settings_(std::move(settings)) {}

  void accept() {
    acceptor_.async_accept([self = shared_from_this()](const error_code& ec, tcp::socket socket) {
      self->onAccept(ec, std::move(socket));
    });
  }

 private:
  void onAccept(const error_code& ec, tcp::socket socket) {
    if (!ec) {
      delay_ = {};
      std::make_shared<Session>(std::move(socket), assets_, settings_.headerTimeout)->run();
      return accept();
    }
    if (isTransientAcceptError(ec)) {
      // Back off from 5 ms, doubling up to 1 s, as long as the errors last.
      using namespace std::chrono_literals;
      delay_ = std::min<std::chrono::milliseconds>(delay_ == 0ms ? 5ms : delay_ * 2, 1000ms);
      backoff_.expires_after(delay_);
      backoff_.async_wait([self = shared_from_this()](const error_code& waitError) {
        if (!waitError) self->accept();
      });
      return;
    }
    if (settings_.onStopped) settings_.onStopped();
  }

  tcp::acceptor acceptor_;
  net::steady_timer backoff_;
  std::chrono::milliseconds delay_{0};
  const Assets assets_;
  const ServerSettings settings_;
};

}  // namespace

error_code listenOn(tcp::acceptor& acceptor, const tcp::endpoint& endpoint) {
  error_code ec;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) {
    try {
      platform::makeExclusive(acceptor);
    } catch (const boost::system::system_error& e) {
      ec = e.code();
    }
  }
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    error_code ignored;
    acceptor.close(ignored);
  }
  return ec;
}

void serve(tcp::acceptor acceptor, Assets assets, ServerSettings settings) {
  std::make_shared<Listener>(std::move(acceptor), assets, std::move(settings))->accept();
}

}  // namespace vk
