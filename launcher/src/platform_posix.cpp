// POSIX platform layer: Linux opens the browser with "xdg-open", macOS with
// "open"; both are looked up on the executable search path.
#include "platform.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "listeners.hpp"

extern char** environ;

namespace vk::platform {
namespace {

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

// Descriptors kept back from the connection ceiling for everything else: the
// event loop, the probe, the browser start, the C library.
constexpr rlim_t kReservedDescriptors = 64;

void setCloseOnExec(int fd) {
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags < 0 || ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) < 0)
    throw std::system_error(errno, std::generic_category(), "FD_CLOEXEC");
}

// posix_spawn's attributes and file actions, destroyed on every path.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

void prepareProcess() {
  signal(SIGPIPE, SIG_IGN);
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  rlim_t wanted = limit.rlim_max;
#ifdef __APPLE__
  // macOS refuses a soft limit above OPEN_MAX, whatever the hard limit says.
  wanted = std::min<rlim_t>(wanted, OPEN_MAX);
#endif
  if (limit.rlim_cur < wanted) {
    limit.rlim_cur = wanted;
    ::setrlimit(RLIMIT_NOFILE, &limit);  // on failure the old limit stands
  }
}

void openBrowser(const std::string& url) {
  SpawnSetup s;
  // Detached: a session of its own (no terminal's signals reach it), default
  // signal dispositions and an empty mask, standard streams on /dev/null.
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
  flags |= POSIX_SPAWN_SETSID;
#endif
  posix_spawnattr_setflags(&s.attr, flags);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&s.attr, &none);
  posix_spawnattr_setsigdefault(&s.attr, &all);
  posix_spawn_file_actions_addopen(&s.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&s.actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&s.actions, 2, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Every descriptor is close-on-exec already; this also covers any that a
  // library opened without it.
  posix_spawn_file_actions_addclosefrom_np(&s.actions, 3);
#endif

  std::string arg = url;
  char* argv[] = {const_cast<char*>(kOpener), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, kOpener, &s.actions, &s.attr, argv, environ) != 0) return;  // ignored

  // Never wait for it here; a detached thread reaps it whenever it ends, so no
  // zombie is left behind. If the process ends first, init adopts and reaps it.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays unreaped until this process ends.
  }
}

void prepareListener(boost::asio::ip::tcp::acceptor& acceptor) {
#ifdef __linux__
  // Linux refuses a second listener on the address whatever its options;
  // this only lets the bind past connections of an ended run in TIME_WAIT.
  acceptor.set_option(boost::asio::socket_base::reuse_address(true));
#else
  // BSD's reuse would let a bind to the loopback address shadow a program
  // listening on the wildcard one: none, and a restart within TIME_WAIT
  // takes a fallback port.
  acceptor.set_option(boost::asio::socket_base::reuse_address(false));
#endif
  setCloseOnExec(acceptor.native_handle());
}

void keepFromChildren(boost::asio::ip::tcp::socket& socket) { setCloseOnExec(socket.native_handle()); }

std::size_t connectionCeiling() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024 - kReservedDescriptors;
  const rlim_t soft = std::min<rlim_t>(limit.rlim_cur, 1 << 20);  // RLIM_INFINITY included
  return soft > 2 * kReservedDescriptors ? soft - kReservedDescriptors : soft / 2;
}

bool listenerIsOurs(std::uint16_t port) {
#ifdef __linux__
  std::vector<std::uint32_t> owners;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    if (!in) continue;  // no IPv6 in this kernel, say
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::uint32_t> found = listeners::ownersOf(text, port);
    owners.insert(owners.end(), found.begin(), found.end());
  }
  return listeners::allOwnedBy(owners, static_cast<std::uint32_t>(::geteuid()));
#else
  // No socket table to read: never hand over, always listen on a port of our own.
  (void)port;
  return false;
#endif
}

}  // namespace vk::platform
