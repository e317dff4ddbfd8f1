#include "probe.hpp"

#include <memory>
#include <optional>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "platform.hpp"
#include "text.hpp"
#include "version.hpp"

namespace vk::probe {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using boost::system::error_code;

using text::startsWithNoCase;

bool isRedirect(unsigned status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A scheme ("x:" before any '/', '?' or '#') makes a reference absolute.
bool hasScheme(std::string_view ref) {
  const std::size_t colon = ref.find(':');
  return colon != std::string_view::npos && colon > 0 &&
         ref.find_first_of("/?#") > colon;
}

bool isValidTarget(std::string_view target) {
  if (target.empty() || target.front() != '/') return false;
  for (char c : target) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

// One exchange: a GET per hop, each on its own connection, all under one
// deadline. Only the response head is ever read.
class Exchange : public std::enable_shared_from_this<Exchange> {
 public:
  Exchange(net::io_context& io, tcp::endpoint endpoint, std::chrono::steady_clock::time_point deadline)
      : io_(io),
        endpoint_(std::move(endpoint)),
        origin_(endpoint_.address().to_string() + ":" + std::to_string(endpoint_.port())),
        deadline_(deadline) {}

  void start() { hop(std::string(kVersionPath)); }
  bool matched() const { return matched_; }

 private:
  void hop(std::string target) {
    target_ = std::move(target);
    buffer_.clear();
    stream_.emplace(io_);
    stream_->socket().open(endpoint_.protocol());
    platform::keepFromChildren(stream_->socket());
    stream_->expires_at(deadline_);
    stream_->async_connect(endpoint_, [self = shared_from_this()](const error_code& ec) {
      if (!ec) self->send();
    });
  }

  void send() {
    request_ = http::request<http::empty_body>(http::verb::get, target_, 11);
    request_.set(http::field::host, origin_);
    http::async_write(*stream_, request_,
                      [self = shared_from_this()](const error_code& ec, std::size_t) {
                        if (!ec) self->readHead();
                      });
  }

  void readHead() {
    parser_.emplace();
    parser_->body_limit(boost::none);  // the body is never read, whatever its size
    http::async_read_header(*stream_, buffer_, *parser_,
                            [self = shared_from_this()](const error_code& ec, std::size_t) {
                              if (!ec) self->onHead();
                            });
  }

  void onHead() {
    const auto& res = parser_->get();
    const auto value = [&res](std::string_view name) -> std::optional<std::string_view> {
      const auto it = res.find(beast::string_view(name.data(), name.size()));
      if (it == res.end()) return std::nullopt;
      return std::string_view(it->value().data(), it->value().size());
    };
    const Step step = nextStep(res.result_int(), value("Location"), target_, origin_);
    switch (step.kind) {
      case Step::Kind::Judge:
        matched_ = isOurVersion(res.result_int(), value(kVersionHeader));
        break;
      case Step::Kind::Follow:
        if (++redirects_ <= kMaxRedirects) hop(step.target);
        break;
      case Step::Kind::Fail:
        break;
    }
  }

  net::io_context& io_;
  const tcp::endpoint endpoint_;
  const std::string origin_;
  const std::chrono::steady_clock::time_point deadline_;
  std::optional<beast::tcp_stream> stream_;
  beast::flat_buffer buffer_;
  std::string target_;
  http::request<http::empty_body> request_;
  std::optional<http::response_parser<http::empty_body>> parser_;
  int redirects_ = 0;
  bool matched_ = false;
};

}  // namespace

bool isOurVersion(unsigned status, std::optional<std::string_view> versionValue) {
  return status == 200 && versionValue && *versionValue == kVersionText;
}

Step nextStep(unsigned status, std::optional<std::string_view> location,
              std::string_view currentTarget, std::string_view origin) {
  if (!isRedirect(status) || !location) return {Step::Kind::Judge, {}};
  std::string_view ref = location->substr(0, location->find('#'));
  std::string target;
  if (startsWithNoCase(ref, "http://") || startsWithNoCase(ref, "//")) {
    ref.remove_prefix(ref.find("//") + 2);
    const std::size_t end = std::min(ref.find_first_of("/?"), ref.size());
    if (!beast::iequals(ref.substr(0, end), origin)) return {Step::Kind::Fail, {}};
    ref.remove_prefix(end);
    target = ref.empty() || ref.front() == '?' ? "/" + std::string(ref) : std::string(ref);
  } else if (hasScheme(ref)) {
    return {Step::Kind::Fail, {}};
  } else if (!ref.empty() && ref.front() == '/') {
    target = ref;
  } else {
    const std::string_view currentPath = currentTarget.substr(0, currentTarget.find('?'));
    if (ref.empty()) {
      target = currentTarget;
    } else if (ref.front() == '?') {
      target = std::string(currentPath) + std::string(ref);
    } else {
      target = std::string(currentPath.substr(0, currentPath.rfind('/') + 1)) + std::string(ref);
    }
  }
  if (!isValidTarget(target)) return {Step::Kind::Fail, {}};
  return {Step::Kind::Follow, std::move(target)};
}

bool probeVersion(const tcp::endpoint& endpoint, std::chrono::steady_clock::duration timeout) {
  try {
    net::io_context io{1};
    auto exchange = std::make_shared<Exchange>(io, endpoint, std::chrono::steady_clock::now() + timeout);
    exchange->start();
    io.run();
    return exchange->matched();
  } catch (const std::exception&) {
    // No descriptors for the loop or a socket, say: a failed exchange.
    return false;
  }
}

}  // namespace vk::probe
