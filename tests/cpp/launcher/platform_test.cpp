// The POSIX platform layer's browser start: found on the search path,
// detached, streams on /dev/null, no zombie, failures ignored.
#include "platform.hpp"

#include <dirent.h>

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace vk::platform {
namespace {

using namespace std::chrono_literals;

// Sets PATH for the scope of one test.
class PathFirst {
 public:
  explicit PathFirst(const std::string& dir) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (dir + ":" + old_).c_str(), 1);
  }
  ~PathFirst() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// Children of this process that have ended but were not reaped.
int zombieChildren() {
  int zombies = 0;
  const std::string me = std::to_string(getpid());
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string stat = test::slurp(e.path() / "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == me && state == "Z") ++zombies;
  }
  return zombies;
}

TEST(OpenBrowser, StartsTheOpenerDetachedOnTheNullDevice) {
  test::BrowserStub stub;
  PathFirst path(stub.dir());
  openBrowser("http://127.0.0.1:8753/");
  const auto calls = stub.waitForCalls(1, 5s);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "http://127.0.0.1:8753/");
  EXPECT_EQ(stub.streams(), "/dev/null\n/dev/null\n/dev/null\n");
  // The stub has ended; give the reaper a moment, then no zombie is left.
  int zombies = 1;
  for (int i = 0; i < 200 && zombies; ++i) {
    std::this_thread::sleep_for(10ms);
    zombies = zombieChildren();
  }
  EXPECT_EQ(zombies, 0);
}

TEST(OpenBrowser, MissingOpenerIsIgnored) {
  test::TempDir empty;
  const std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", empty.path().c_str(), 1);
  EXPECT_NO_THROW(openBrowser("http://127.0.0.1:1/"));
  setenv("PATH", old.c_str(), 1);
}

}  // namespace
}  // namespace vk::platform
