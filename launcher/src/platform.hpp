#pragma once
// The only place where the operating system shows through. One source file per
// OS implements it (platform_posix.cpp, platform_win.cpp).
#include <string>

#include <boost/asio/ip/tcp.hpp>

namespace vk::platform {

// Called first thing in main. Every ending must give status 0, so a write to a
// pipe or socket whose reader is gone has to fail as an error instead of
// ending the process (POSIX's SIGPIPE); Windows has nothing to do here.
void prepareProcess();

// Starts the system's "open this URL" command detached, with its standard
// streams on the null device; never waits and ignores any failure to start.
void openBrowser(const std::string& url);

// Called on an opened, not yet bound listening socket: makes a second bind to
// the same address fail while this socket holds it (Windows needs
// SO_EXCLUSIVEADDRUSE for that; POSIX needs nothing, as long as no address
// reuse option is set).
void makeExclusive(boost::asio::ip::tcp::acceptor& acceptor);

}  // namespace vk::platform
