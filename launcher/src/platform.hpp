#pragma once
// The only place where the operating system shows through. One source file per
// OS implements it (platform_posix.cpp, platform_win.cpp).
#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/asio/ip/tcp.hpp>

namespace vk::platform {

// Called first thing in main. Every ending must give status 0, so a write to a
// pipe or socket whose reader is gone has to fail as an error instead of
// ending the process (POSIX's SIGPIPE). POSIX also raises the soft limit on
// open descriptors to the hard limit, as each connection holds one. Windows
// has nothing to do here.
void prepareProcess();

// Starts the system's "open this URL" command detached, with its standard
// streams on the null device and none of this process's sockets; never waits
// and ignores any failure to start. Windows runs rundll32.exe from the system
// folder, never a program of that name found elsewhere.
void openBrowser(const std::string& url);

// Called on an opened, not yet bound listening socket. A bind to the port must
// fail while any other socket listens there, yet succeed when all that is
// left of an earlier run are connections in TIME_WAIT, so that a restart
// keeps its origin. Linux: SO_REUSEADDR, which lets a bind past TIME_WAIT but
// never beside a listener. Windows: SO_EXCLUSIVEADDRUSE, which also keeps any
// other program from binding the port while this socket holds it. macOS: no
// option, as its SO_REUSEADDR would let this bind shadow a wildcard listener.
// The socket is also kept from child processes.
void prepareListener(boost::asio::ip::tcp::acceptor& acceptor);

// Keeps a socket from being inherited by any program this process starts (the
// opened browser would otherwise hold the port after this process ends).
void keepFromChildren(boost::asio::ip::tcp::socket& socket);

// How many connections the server may hold open before it closes idle ones to
// make room: what the descriptor limit leaves after a reserve for the rest of
// the process.
std::size_t connectionCeiling();

// Whether whatever listens on `port` belongs to the user this process runs as,
// so that a launch may hand over to it: every listening socket on that port is
// owned by this user (Linux: the owner in the kernel's socket table; Windows:
// the user of the owning process's token). False when nothing listens there,
// or the owner cannot be told: another user's program on the port is then
// treated like any other holder.
bool listenerIsOurs(std::uint16_t port);

}  // namespace vk::platform
