#include "server.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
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
#include "request.hpp"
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

// The read buffer never grows past this, whatever a client sends (a chunk
// header with endless extensions included).
constexpr std::size_t kBufferLimit = 2 * kHeadLimit;

// Whatever a client sends after its last answer is read in pieces of this size
// and dropped.
constexpr std::size_t kDrainChunk = 4096;

constexpr std::string_view kTextPlain = "text/plain; charset=utf-8";
constexpr std::string_view kTextJavaScript = "text/javascript; charset=utf-8";
constexpr std::string_view kTextHtml = "text/html; charset=utf-8";
constexpr std::string_view kNoStore = "no-store";
constexpr std::string_view kNoSniff = "nosniff";
constexpr std::string_view kSameOrigin = "same-origin";
constexpr std::string_view kNoReferrer = "no-referrer";
constexpr std::string_view kDeny = "DENY";
// What the page needs and nothing more: its own scripts and the inline one,
// the inline style sheet, the map's Workers started from blob: URLs, the
// data: icon and the map image drawn to a blob:; never framed, no <base>, no
// form that goes anywhere.
constexpr std::string_view kPagePolicy =
    "default-src 'self'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; worker-src blob:; frame-ancestors 'none'; base-uri 'none'; "
    "form-action 'none'";
constexpr std::string_view kNotFoundBody = "404 page not found\n";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// Header names are written out in canonical form, each spelled once here.
constexpr std::string_view kContentType = "Content-Type";
constexpr std::string_view kCacheControl = "Cache-Control";
constexpr std::string_view kContentTypeOptions = "X-Content-Type-Options";
constexpr std::string_view kResourcePolicy = "Cross-Origin-Resource-Policy";
constexpr std::string_view kReferrerPolicy = "Referrer-Policy";
constexpr std::string_view kSecurityPolicy = "Content-Security-Policy";
constexpr std::string_view kFrameOptions = "X-Frame-Options";
constexpr std::string_view kFetchMode = "Sec-Fetch-Mode";
constexpr std::string_view kFetchDest = "Sec-Fetch-Dest";
constexpr std::string_view kPurpose = "Sec-Purpose";
constexpr std::string_view kDate = "Date";
constexpr std::string_view kLocation = "Location";

// A request the server turns away, and the fixed answer it gets.
struct Refusal {
  http::status status;
  std::string_view body;
};
constexpr Refusal kBadRequest{http::status::bad_request, "400 bad request\n"};
constexpr Refusal kMisdirected{http::status::misdirected_request, "421 misdirected request\n"};
constexpr Refusal kHeadTooLarge{http::status::request_header_fields_too_large,
                                "431 request header fields too large\n"};
constexpr Refusal kBodyTooLarge{http::status::payload_too_large, "413 content too large\n"};
constexpr Refusal kBadVersion{http::status::http_version_not_supported, "505 http version not supported\n"};

// Whether a request line the library refused ends in a well-formed version
// other than the two it reads ("HTTP/2.0"): that one is answered 505, any other
// bad line 400.
bool namesAnotherVersion(std::string_view received) {
  const std::size_t end = received.find("\r\n");
  if (end == std::string_view::npos || end < 9 || received[end - 9] != ' ') return false;
  const std::string_view v = received.substr(end - 8, 8);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return v.substr(0, 5) == "HTTP/" && digit(v[5]) && v[6] == '.' && digit(v[7]) && v != "HTTP/1.0" &&
         v != "HTTP/1.1";
}

// How a failed head read is answered: nothing when the client went away or
// timed out, else a refusal that names what was wrong. `received` is what the
// buffer holds of the head.
std::optional<Refusal> refusalFor(const error_code& ec, std::string_view received) {
  if (ec == http::error::header_limit || ec == http::error::buffer_overflow) return kHeadTooLarge;
  if (ec == http::error::body_limit) return kBodyTooLarge;
  // The library reads only "HTTP/1.0" and "HTTP/1.1" and reports any other
  // version, well-formed or not, under this one code.
  if (ec == http::error::bad_version && namesAnotherVersion(received)) return kBadVersion;
  if (ec == http::error::end_of_stream || ec == http::error::partial_message) return std::nullopt;
  if (ec.category() == http::make_error_code(http::error::bad_method).category()) return kBadRequest;
  return std::nullopt;
}

// What a well-formed head is answered with before any routing: a missing or
// repeated Host, a host that is not this server, or a Transfer-Encoding whose
// last coding is not chunked (its body's length cannot be known, RFC 9112
// section 6.3). `chunked` is the library's reading of that last coding.
std::optional<Refusal> refusalFor(const http::request_header<>& req, bool chunked,
                                  const routes::Target& target, std::uint16_t port) {
  if (req.count(http::field::transfer_encoding) > 0 && !chunked) return kBadRequest;
  if (req.count(http::field::host) != 1) return kBadRequest;
  const auto host = req[http::field::host];
  if (!routes::isOwnHost({host.data(), host.size()}, port)) return kMisdirected;
  if (target.authority && !routes::isOwnHost(*target.authority, port)) return kMisdirected;
  return std::nullopt;
}

// The value of a field, or nullopt when the request lacks it.
std::optional<std::string_view> fieldValue(const http::request_header<>& req, std::string_view name) {
  const auto it = req.find(beast::string_view(name.data(), name.size()));
  if (it == req.end()) return std::nullopt;
  return std::string_view(it->value().data(), it->value().size());
}

// The size of a message's fields as sent ("name: value" and a line end each).
std::size_t fieldBytes(const http::request_header<>& req) {
  std::size_t n = 0;
  for (const auto& field : req) n += field.name_string().size() + field.value().size() + 4;
  return n;
}

// What every answer carries: no type guessing, no use by another origin's
// page (as a script, an image or a frame's resource), no Referer sent on.
void setCommonHeaders(Response& res) {
  res.set(kContentTypeOptions, kNoSniff);
  res.set(kResourcePolicy, kSameOrigin);
  res.set(kReferrerPolicy, kNoReferrer);
}

// The fixed answer for one routing choice. `head` sends the same headers
// (Content-Length included) without the body.
void fillResponse(Response& res, const routes::Choice& choice, const Assets& assets, bool head) {
  std::string_view body;
  res.result(http::status::ok);
  switch (choice.answer) {
    case routes::Answer::Version:
      res.set(kVersionHeader, kVersionText);
      res.set(kContentType, kTextPlain);
      res.set(kCacheControl, kNoStore);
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
      res.set(kSecurityPolicy, kPagePolicy);
      res.set(kFrameOptions, kDeny);
      body = assets.page;
      break;
    case routes::Answer::NotFound:
      res.result(http::status::not_found);
      res.set(kContentType, kTextPlain);
      body = kNotFoundBody;
      break;
    case routes::Answer::Redirect:
      res.result(http::status::moved_permanently);
      res.set(kLocation, choice.location);
      break;
  }
  setCommonHeaders(res);
  res.set(kDate, routes::httpDate(activity::wallSeconds()));
  res.content_length(body.size());
  if (!head) res.body() = {body.data(), body.size()};
}

// A refusal: built from nothing of the request, and the last answer on its
// connection.
void fillRefusal(Response& res, const Refusal& refusal) {
  res.result(refusal.status);
  res.set(kContentType, kTextPlain);
  setCommonHeaders(res);
  res.set(kDate, routes::httpDate(activity::wallSeconds()));
  res.content_length(refusal.body.size());
  res.body() = {refusal.body.data(), refusal.body.size()};
  res.keep_alive(false);
}

class Session;

// The open connections, and among them those that may be closed to make
// room, each with the time of its last progress: every one that waits on its
// client (for a request head, on a new or a kept-alive connection; in the
// middle of a body; lingering after its last answer) and every answer being
// written. Near the ceiling the one without progress the longest goes first,
// but an answer that moved bytes within the stall time is never chosen: a
// page load in flight is not cut off for a connection that sends nothing.
// Bytes of a head count as no progress until the head is whole, so a head
// sent a byte at a time keeps nothing alive. Only the server's thread touches it.
class Connections {
 public:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    Session* session;
    Clock::time_point since;
  };
  using List = std::list<Entry>;
  // Where a connection stands: one of the two lines, and its place in it.
  struct Place {
    List* line;
    List::iterator it;
  };

  Connections(std::size_t ceiling, Clock::duration answerStall) : ceiling_(ceiling), answerStall_(answerStall) {}

  void opened() { ++open_; }
  void closed() { --open_; }
  Place waitsOnClient(Session* s) { return enter(waiting_, s); }
  Place answers(Session* s) { return enter(answering_, s); }
  // Bytes moved: the connection goes to the back of its line.
  void progressed(Place p) {
    p.it->since = Clock::now();
    p.line->splice(p.line->end(), *p.line, p.it);
  }
  void leave(Place p) { p.line->erase(p.it); }

  // Near the ceiling (or when the system has run out of descriptors), closes
  // the connection without progress the longest that may make room. False
  // when none may.
  bool makeRoom();
  bool full() const { return open_ >= ceiling_; }

 private:
  Place enter(List& line, Session* s) { return {&line, line.insert(line.end(), {s, Clock::now()})}; }

  List waiting_;
  List answering_;
  std::size_t open_ = 0;
  const std::size_t ceiling_;
  const Clock::duration answerStall_;
};

// One connection: owns its stream (socket and timer), its read buffer and the
// message in flight, and keeps itself alive through its handlers. Each step
// runs guarded: whatever one throws ends this connection and nothing else.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const Assets& assets, std::shared_ptr<const ServerSettings> settings,
          std::uint16_t port, std::shared_ptr<Connections> connections)
      : stream_(std::move(socket)),
        buffer_(kBufferLimit),
        assets_(assets),
        settings_(std::move(settings)),
        port_(port),
        connections_(std::move(connections)) {
    connections_->opened();
  }
  ~Session() {
    leaveLine();
    connections_->closed();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // On a new connection the header clock starts with the first read.
  void run() {
    guarded([&] { readHead(); });
  }

  // Ends the connection at once to make room; its pending wait, read or write
  // then ends.
  void close() {
    leaveLine();
    error_code ignored;
    stream_.socket().close(ignored);
  }

 private:
  template <class Step>
  void guarded(Step&& step) {
    try {
      step();
    } catch (const std::exception&) {
      close();
    }
  }

  // Each completion handler holds the session and runs its step guarded.
  template <class Step>
  auto handler(Step step) {
    return [self = shared_from_this(), step](const error_code& ec, auto&&...) {
      self->guarded([&] { (self.get()->*step)(ec); });
    };
  }

  std::string_view received() const {
    return {static_cast<const char*>(buffer_.data().data()), buffer_.size()};
  }

  // Waits on its client: keeps its place (and time) if it already does.
  void waitOnClient() {
    if (place_ && !answering_) return;
    leaveLine();
    place_ = connections_->waitsOnClient(this);
  }
  void answer() {
    leaveLine();
    place_ = connections_->answers(this);
    answering_ = true;
  }
  void progressed() {
    if (place_) connections_->progressed(*place_);
  }
  void leaveLine() {
    if (place_) connections_->leave(*std::exchange(place_, std::nullopt));
    answering_ = false;
  }

  // On a kept-alive connection the clock starts when the next request's first
  // bytes arrive; until then the connection may idle without limit (unless
  // the server needs room, see Connections).
  void awaitNextRequest() {
    waitOnClient();
    if (buffer_.size() > 0) return readHead();  // pipelined bytes already here
    stream_.socket().async_wait(tcp::socket::wait_read, handler(&Session::onReadable));
  }

  void onReadable(const error_code& ec) {
    if (!ec) readHead();
  }

  void readHead() {
    waitOnClient();
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    skippedLines_ = 0;
    stream_.expires_after(settings_->headerTimeout);
    skipEmptyLines({});
  }

  // Empty lines before a request line are ignored (RFC 9112, section 2.2);
  // they count towards the head's limit.
  void skipEmptyLines(const error_code& ec) {
    if (ec) return;  // the client went away or the head's time is up
    const request::Lead lead = request::emptyLinesAt(received());
    buffer_.consume(lead.bytes);
    skippedLines_ += lead.bytes;
    if (skippedLines_ > kHeadLimit) {
      stream_.expires_never();
      return refuse(kHeadTooLarge);
    }
    if (lead.needMore) {
      stream_.async_read_some(buffer_.prepare(kDrainChunk), [self = shared_from_this()](const error_code& e,
                                                                                        std::size_t n) {
        self->guarded([&] {
          self->buffer_.commit(n);
          self->skipEmptyLines(e);
        });
      });
      return;
    }
    // The library's own limit lets the request line come on top; the exact
    // limit is checked once the head is in.
    parser_->header_limit(kHeadLimit);
    http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](const error_code& e, std::size_t n) {
      self->guarded([&] { self->onHead(e, n); });
    });
  }

  void onHead(const error_code& ec, std::size_t headBytes) {
    stream_.expires_never();
    // A time-out or a closed connection: close, no answer.
    if (ec) {
      if (const auto refusal = refusalFor(ec, received())) refuse(*refusal);
      return;
    }
    if (skippedLines_ + headBytes > kHeadLimit) return refuse(kHeadTooLarge);
    leaveLine();
    const auto& req = parser_->get();
    const std::string_view rawTarget(req.target().data(), req.target().size());
    const std::optional<routes::Target> target = routes::splitTarget(rawTarget);
    if (const auto refusal = refusalFor(req, req.chunked(), target.value_or(routes::Target{}), port_))
      return refuse(*refusal);
    choice_ = routes::choose(rawTarget);
    // A load of the page by the browser's own navigation stamps, before
    // anything at all is sent.
    if (routes::stampsActivity(choice_.answer) &&
        routes::isNavigation(fieldValue(req, kFetchMode), fieldValue(req, kFetchDest), fieldValue(req, kPurpose)))
      activity::stamp(activity::nowSeconds());
    if (parser_->is_done()) return respond();
    headFieldBytes_ = fieldBytes(req);
    // The body, and the interim answer that asks for it, under one deadline;
    // meanwhile the connection waits on its client.
    stream_.expires_after(settings_->bodyTimeout);
    waitOnClient();
    const auto expect = req[http::field::expect];
    if (beast::iequals(expect, "100-continue")) {
      net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                       handler(&Session::onContinueSent));
      return;
    }
    readBody();
  }

  void onContinueSent(const error_code& ec) {
    if (!ec) readBody();
  }

  void readBody() {
    http::async_read_some(stream_, buffer_, *parser_, handler(&Session::onBodyPart));
  }

  void onBodyPart(const error_code& ec) {
    if (ec) {
      // A chunk line too long for the buffer is a body too large, not a head.
      if (ec == http::error::buffer_overflow) return refuse(kBodyTooLarge);
      if (const auto refusal = refusalFor(ec, {})) refuse(*refusal);
      return;
    }
    if (!parser_->is_done()) {
      progressed();
      return readBody();
    }
    leaveLine();
    stream_.expires_never();
    // The library adds a trailer's fields to the head's: what they grew by is
    // the trailer, held to the head's limit.
    if (fieldBytes(parser_->get()) - headFieldBytes_ > kHeadLimit) return refuse(kBodyTooLarge);
    respond();
  }

  void respond() {
    const auto& req = parser_->get();
    response_.emplace();
    response_->version(11);
    fillResponse(*response_, choice_, assets_, req.method() == http::verb::head);
    response_->keep_alive(req.keep_alive());
    send(settings_->writeTimeout);
  }

  void refuse(const Refusal& refusal) {
    response_.emplace();
    response_->version(11);
    fillRefusal(*response_, refusal);
    // A client that does not read its refusal is not waited for.
    send(settings_->lingerTimeout);
  }

  // Writes the answer piece by piece, each piece counting as progress; the
  // whole answer must be taken within `timeout`.
  void send(std::chrono::steady_clock::duration timeout) {
    stream_.expires_after(timeout);
    serializer_.emplace(*response_);
    answer();
    writeSome();
  }

  void writeSome() { http::async_write_some(stream_, *serializer_, handler(&Session::onWritten)); }

  void onWritten(const error_code& ec) {
    // A client that went away, or took too long, ends only its own exchange.
    if (ec) return;
    if (!serializer_->is_done()) {
      progressed();
      return writeSome();
    }
    leaveLine();
    stream_.expires_never();
    serializer_.reset();
    const bool keepAlive = response_->keep_alive();
    response_.reset();
    if (!keepAlive) return linger();
    // Nothing of the answered request stays with an idle connection.
    parser_.reset();
    buffer_.shrink_to_fit();
    awaitNextRequest();
  }

  // The last answer is out: shut the sending side (the client sees the end),
  // then read and drop what the client still sends until it closes or the
  // linger time is up. Closing with unread bytes would reset the connection
  // and could destroy the answer before the client has read it.
  void linger() {
    waitOnClient();
    parser_.reset();
    error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(settings_->lingerTimeout);
    drainBuffer_ = std::make_unique<std::array<char, kDrainChunk>>();
    drain({});
  }

  void drain(const error_code& ec) {
    if (ec) return;
    stream_.async_read_some(net::buffer(*drainBuffer_), handler(&Session::drain));
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  std::optional<Response> response_;
  std::optional<http::response_serializer<Response::body_type>> serializer_;
  routes::Choice choice_{routes::Answer::NotFound, {}};
  std::size_t headFieldBytes_ = 0;
  const Assets assets_;
  const std::shared_ptr<const ServerSettings> settings_;
  const std::uint16_t port_;
  const std::shared_ptr<Connections> connections_;
  std::optional<Connections::Place> place_;
  bool answering_ = false;
  std::size_t skippedLines_ = 0;
  // Only while lingering.
  std::unique_ptr<std::array<char, kDrainChunk>> drainBuffer_;
};

bool Connections::makeRoom() {
  const Entry* pick = waiting_.empty() ? nullptr : &waiting_.front();
  if (!answering_.empty()) {
    const Entry& oldest = answering_.front();
    if (oldest.since + answerStall_ <= Clock::now() && (!pick || oldest.since < pick->since)) pick = &oldest;
  }
  if (!pick) return false;
  pick->session->close();  // also takes it off its line
  return true;
}

bool isOutOfDescriptors(const error_code& ec) {
  return ec == net::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
         ec == net::error::no_buffer_space;
}

// Accept errors that say the listener itself is gone (closed, or no longer a
// listening socket). Any other failure (descriptors, memory or buffers short,
// a connection that died in the queue, or a code some system gives for these)
// is waited out: a program that ends on a passing shortage is worse than one
// that retries a lasting one once a second.
bool isListenerGone(const error_code& ec) {
  using namespace net::error;
  return ec == operation_aborted || ec == bad_descriptor || ec == not_socket || ec == invalid_argument ||
         ec == operation_not_supported;
}

// The accept loop: one Session per accepted connection.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(tcp::acceptor acceptor, Assets assets, ServerSettings settings)
      : acceptor_(std::move(acceptor)),
        backoff_(acceptor_.get_executor()),
        assets_(assets),
        settings_(std::make_shared<const ServerSettings>(std::move(settings))),
        port_(acceptor_.local_endpoint().port()),
        connections_(std::make_shared<Connections>(
            settings_->maxConnections ? settings_->maxConnections : platform::connectionCeiling(),
            settings_->answerStall)) {}

  void accept() {
    acceptor_.async_accept([self = shared_from_this()](const error_code& ec, tcp::socket socket) {
      self->onAccept(ec, std::move(socket));
    });
  }

 private:
  void onAccept(const error_code& ec, tcp::socket socket) {
    if (!ec) {
      delay_ = {};
      try {
        platform::keepFromChildren(socket);
        if (connections_->full()) connections_->makeRoom();
        std::make_shared<Session>(std::move(socket), assets_, settings_, port_, connections_)->run();
      } catch (const std::exception&) {
        // Only this connection is lost (its socket closes with it).
      }
      return accept();
    }
    // Out of descriptors: a waiting connection gives its own up, so that a page
    // load is served at once.
    if (isOutOfDescriptors(ec) && connections_->makeRoom()) return accept();
    if (isListenerGone(ec)) {
      if (settings_->onStopped) settings_->onStopped();
      return;
    }
    // Back off from 5 ms, doubling up to 1 s, as long as the errors last.
    using namespace std::chrono_literals;
    delay_ = std::min<std::chrono::milliseconds>(delay_ == 0ms ? 5ms : delay_ * 2, 1000ms);
    backoff_.expires_after(delay_);
    backoff_.async_wait([self = shared_from_this()](const error_code& waitError) {
      if (!waitError) self->accept();
    });
  }

  tcp::acceptor acceptor_;
  net::steady_timer backoff_;
  std::chrono::milliseconds delay_{0};
  const Assets assets_;
  // Shared with the sessions, which may outlive the listener.
  const std::shared_ptr<const ServerSettings> settings_;
  const std::uint16_t port_;
  const std::shared_ptr<Connections> connections_;
};

}  // namespace

error_code listenOn(tcp::acceptor& acceptor, const tcp::endpoint& endpoint) {
  error_code ec;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) {
    try {
      platform::prepareListener(acceptor);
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

void runServer(net::io_context& io) {
  for (;;) {
    try {
      io.run();
      return;
    } catch (const std::exception&) {
      // The connection whose work threw is gone with its handler; serve on.
    }
  }
}

}  // namespace vk
