// Windows platform layer under Wine: the exclusive-address option, the owner
// of a listener, and the browser command line. Exits 1 with a message on the first failed check; the
// arguments that reached the stub rundll32.exe are checked by the caller.
#include "platform.hpp"

#include <winsock2.h>

#include <cstdio>
#include <cstdlib>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace net = boost::asio;
using tcp = net::ip::tcp;

static void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    std::exit(1);
  }
}

int main() {
  net::io_context io;
  tcp::acceptor held{io};
  held.open(tcp::v4());
  vk::platform::prepareListener(held);
  BOOL on = FALSE;
  int len = sizeof on;
  require(::getsockopt(held.native_handle(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                       reinterpret_cast<char*>(&on), &len) == 0 &&
              on,
          "SO_EXCLUSIVEADDRUSE is set on the socket");
  held.bind({net::ip::address_v4::loopback(), 0});
  held.listen();

  // Even a socket that asks for address reuse must not get the held port.
  tcp::acceptor intruder{io};
  intruder.open(tcp::v4());
  intruder.set_option(net::socket_base::reuse_address(true));
  boost::system::error_code ec;
  intruder.bind(held.local_endpoint(), ec);
  require(ec.failed(), "a second bind to the held port fails");

  // A port nobody listens on is nobody's. (Wine's TCP table names no owning
  // process, so under Wine even this process's own listener is not known as
  // its user's; Windows names it.)
  tcp::acceptor probe{io, {net::ip::address_v4::loopback(), 0}};
  const unsigned short unused = probe.local_endpoint().port();
  probe.close();
  require(!vk::platform::listenerIsOurs(unused), "a port nobody listens on is not handed over to");

  vk::platform::openBrowser("http://127.0.0.1:8753/");
  // Spaces, quotes, backslashes (before a quote and at the end) and non-ASCII
  // text must reach the program as one argument, unchanged.
  vk::platform::openBrowser("x y\\\"z\\\\\" \xC3\xA9\\");
  return 0;
}
