// POSIX platform layer: Linux opens the browser with "xdg-open", macOS with
// "open"; both are looked up on the executable search path.
#include "platform.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace vk::platform {
namespace {

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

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

void prepareProcess() { signal(SIGPIPE, SIG_IGN); }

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

void makeExclusive(boost::asio::ip::tcp::acceptor& acceptor) {
  // POSIX: a bind to a port that another socket listens on fails as long as
  // no address-reuse option is set; say so explicitly.
  acceptor.set_option(boost::asio::socket_base::reuse_address(false));
}

}  // namespace vk::platform
