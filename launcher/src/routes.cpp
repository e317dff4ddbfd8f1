#include "routes.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <boost/url/encode.hpp>
#include <boost/url/pct_string_view.hpp>
#include <boost/url/rfc/pchars.hpp>
// Boost.URL is used header-only: its sources are compiled here, its one user.
#include <boost/url/src.hpp>

#include "text.hpp"
#include "version.hpp"

namespace vk::routes {
namespace {

using text::startsWithNoCase;

constexpr std::string_view kEnginePath = "/de440s-engine.js";
constexpr std::string_view kDataPath = "/de440s-data.js";

namespace urls = boost::urls;

// What a Location keeps unescaped: a path segment's characters and '/'.
constexpr urls::grammar::lut_chars kKeptInPath = urls::pchars + urls::grammar::lut_chars('/');

}  // namespace

// Split by hand: Boost.URL's parsers refuse targets that browsers do send and
// that are served today (a raw '{', '|', '^' or '"' in a path or a query).
std::optional<Target> splitTarget(std::string_view target) {
  if (startsWithNoCase(target, "http://") || startsWithNoCase(target, "https://")) {
    const std::size_t authority = target.find("//") + 2;
    const std::size_t end = std::min(target.find_first_of("/?", authority), target.size());
    const std::string_view host = target.substr(authority, end - authority);
    target = end == target.size() ? std::string_view("/") : target.substr(end);
    if (target.front() == '?') return Target{"/", target.substr(1), true, host};
    std::optional<Target> t = splitTarget(target);
    if (t) t->authority = host;
    return t;
  }
  if (target.empty() || target.front() != '/') return std::nullopt;
  const std::size_t q = target.find('?');
  if (q == std::string_view::npos) return Target{target, {}, false, {}};
  return Target{target.substr(0, q), target.substr(q + 1), true, {}};
}

std::optional<std::string> percentDecode(std::string_view text) {
  const auto encoded = urls::make_pct_string_view(text);
  if (!encoded) return std::nullopt;
  return encoded->decode();
}

// Boost.URL's own normalisation keeps empty segments, and it works on the
// encoded path, where "%2F" is no separator; the decoded path is cleaned here.
std::string cleanPath(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view segment = path.substr(pos, slash - pos);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    pos = slash + 1;
  }
  std::string out;
  for (std::string_view s : segments) {
    out.push_back('/');
    out.append(s);
  }
  if (out.empty()) return "/";
  if (!path.empty() && path.back() == '/') out.push_back('/');
  return out;
}

std::string escapePath(std::string_view path) { return urls::encode(path, kKeptInPath); }

Answer routeFor(std::string_view decodedPath) {
  if (decodedPath == kVersionPath) return Answer::Version;
  if (decodedPath == kEnginePath) return Answer::Engine;
  if (decodedPath == kDataPath) return Answer::Data;
  return decodedPath == "/" ? Answer::Page : Answer::NotFound;
}

Choice choose(std::string_view target) {
  const std::optional<Target> t = splitTarget(target);
  if (!t) return {Answer::NotFound, {}};
  const std::optional<std::string> path = percentDecode(t->path);
  if (!path) return {Answer::NotFound, {}};
  std::string clean = cleanPath(*path);
  if (clean != *path) {
    std::string location = escapePath(clean);
    if (t->hasQuery) {
      location.push_back('?');
      location.append(t->query);
    }
    return {Answer::Redirect, std::move(location)};
  }
  return {routeFor(*path), {}};
}

bool isOwnHost(std::string_view host, std::uint16_t port) {
  const std::string suffix = ":" + std::to_string(port);
  for (std::string_view name : {"127.0.0.1", "localhost"}) {
    if (host.size() == name.size() + suffix.size() && startsWithNoCase(host, name) &&
        host.substr(name.size()) == suffix)
      return true;
  }
  return false;
}

std::string httpDate(std::int64_t unixSeconds) {
  using namespace std::chrono;
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const sys_seconds t{seconds{unixSeconds}};
  const sys_days day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{t - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                kDays[weekday{day}.c_encoding()], static_cast<unsigned>(ymd.day()),
                kMonths[static_cast<unsigned>(ymd.month()) - 1], static_cast<int>(ymd.year()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buf;
}

}  // namespace vk::routes
