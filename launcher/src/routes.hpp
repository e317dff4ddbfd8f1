#pragma once
// The router's decisions, as pure functions of the request target.
// Nothing here touches a socket; the server turns a Choice into bytes.
//
// How a target is read:
//  - The query (after the first '?') is split off first and never looked at,
//    except that a redirect carries it along unchanged.
//  - The path is percent-decoded once ("%2F" becomes '/', "%2e" becomes '.').
//    That decoded path is the one that is cleaned, routed and compared with
//    "/" for the activity stamp, so "/%2e%2e/x" and "/a%2F%2Fb" are unclean
//    like "/../x" and "/a//b" and get their 301.
//  - A path whose escapes are malformed ("%zz", a lone '%') cannot be decoded
//    and gets the not-found answer; so does a target that is neither a path
//    ("/...") nor an absolute http(s) URL (e.g. "*" or "x").
//  - The redirect's Location is the cleaned path escaped again, so that the
//    client sends back exactly the cleaned path (no loop is possible).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk::routes {

enum class Answer { Version,
                    Engine,
                    Data,
                    Page,
                    NotFound,
                    Redirect };

struct Choice {
  Answer answer;
  std::string location;  // only for Redirect: cleaned path, escaped, plus the query
  friend bool operator==(const Choice&, const Choice&) = default;
};

struct Target {
  std::string_view path;   // still percent-encoded
  std::string_view query;  // without the '?'
  bool hasQuery = false;
  std::optional<std::string_view> authority;  // only in the absolute form
};

// Splits an origin-form ("/p?q") or absolute-form ("http://host/p?q") target;
// nullopt for anything else.
std::optional<Target> splitTarget(std::string_view target);

// Decodes %XX escapes ('+' stays '+'); nullopt on a malformed escape.
std::optional<std::string> percentDecode(std::string_view text);

// The clean form of a path: no empty, "." or ".." segments; a trailing slash
// is kept (so "/de440s-data.js/" is clean and a different path).
std::string cleanPath(std::string_view path);

// Escapes a decoded path for a Location header: everything but unreserved
// characters, sub-delimiters, ':', '@' and '/' becomes %XX.
std::string escapePath(std::string_view path);

// The route for a decoded, clean path: three exact paths, else the page
// route, which answers only "/" and gives not-found for the rest.
Answer routeFor(std::string_view decodedPath);

// The whole decision for one request target.
Choice choose(std::string_view target);

// Whether a Host value (or an absolute-form target's authority) names this
// server: "127.0.0.1:<port>" or "localhost:<port>", in any letter case, with
// the port it listens on. Anything else may be a page of another site that
// reached the loopback address through its own host name (DNS rebinding).
bool isOwnHost(std::string_view host, std::uint16_t port);

// Only the page itself counts as activity.
constexpr bool stampsActivity(Answer answer) { return answer == Answer::Page; }

// Whether a request is the user's own load of a page, judged on its
// Sec-Fetch-Mode, Sec-Fetch-Dest and Sec-Purpose values (nullopt when
// absent): "navigate" and "document" where present, and no Sec-Purpose at
// all. A browser too old to send them is believed, but a page of another
// origin that fetches "/" as an image, a script or in a frame does not keep
// the launcher alive, nor one that has the browser prefetch or prerender it
// (a speculative navigation carries Sec-Purpose, whatever its value).
constexpr bool isNavigation(std::optional<std::string_view> fetchMode, std::optional<std::string_view> fetchDest,
                            std::optional<std::string_view> purpose) {
  return !purpose && (!fetchMode || *fetchMode == "navigate") && (!fetchDest || *fetchDest == "document");
}

// An IMF-fixdate for the "Date" header, e.g. "Sun, 06 Nov 1994 08:49:37 GMT".
std::string httpDate(std::int64_t unixSeconds);

}  // namespace vk::routes
