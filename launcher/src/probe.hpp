#pragma once
// The version probe: one GET of the version route on the
// fixed port, following redirects, judged on status and header alone.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>

namespace vk::probe {

inline constexpr std::chrono::milliseconds kProbeTimeout{700};
inline constexpr int kMaxRedirects = 10;

// The judgement of a final answer: status 200 and the first value of the
// version header equal to the version text, byte for byte.
bool isOurVersion(unsigned status, std::optional<std::string_view> versionValue);

// What to do with an answer before judging it.
struct Step {
  enum class Kind { Judge,
                    Follow,
                    Fail } kind;
  std::string target;  // for Follow: the origin-form target of the next GET
  friend bool operator==(const Step&, const Step&) = default;
};

// A redirect status (301, 302, 303, 307, 308) with a Location is followed when
// the Location stays on the probed origin ("http://127.0.0.1:8753"): a path,
// a relative reference (resolved against `currentTarget`) or that same origin
// spelled out. A redirect anywhere else fails the exchange, as the probe only
// ever talks to the loopback address. A redirect status without a Location is
// judged like any other answer (and so fails the judgement).
Step nextStep(unsigned status, std::optional<std::string_view> location,
              std::string_view currentTarget, std::string_view origin);

// Runs the exchange against `endpoint` (straight TCP, no proxy), with
// `timeout` over the whole of it, redirects included. True only when the
// answer shows this very version.
bool probeVersion(const boost::asio::ip::tcp::endpoint& endpoint,
                  std::chrono::steady_clock::duration timeout = kProbeTimeout);

}  // namespace vk::probe
