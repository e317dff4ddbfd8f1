#pragma once
// Helpers shared by the launcher tests: a plain HTTP client over real
// sockets, a scripted fake holder of a port, the recording browser stub, and
// a runner for the real `main` executable.
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server.hpp"
#include "version.hpp"

extern char** environ;

namespace vk::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---------------------------------------------------------------- client

struct Reply {
  unsigned status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // names as on the wire
  std::string body;

  // The value of the field spelled exactly `name` on the wire.
  std::optional<std::string> header(std::string_view name) const {
    for (const auto& [n, v] : headers)
      if (n == name) return v;
    return std::nullopt;
  }
};

// A blocking client connection over loopback.
class Client {
 public:
  explicit Client(std::uint16_t port) : socket_(io_), port_(port) {
    socket_.connect({net::ip::address_v4::loopback(), port});
  }

  // The Host field that names the server this client talks to.
  std::string hostLine() const { return "Host: 127.0.0.1:" + std::to_string(port_) + "\r\n"; }

  void send(std::string_view raw) { net::write(socket_, net::buffer(raw.data(), raw.size())); }

  // Reads one response; `head` for the answer to a HEAD request.
  Reply read(bool head = false) {
    http::response_parser<http::string_body> parser;
    parser.body_limit(boost::none);
    parser.header_limit(1 << 20);  // the server's own limit is what is tested
    parser.skip(head);
    http::read(socket_, buffer_, parser);
    Reply r;
    r.status = parser.get().result_int();
    for (const auto& f : parser.get())
      r.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
    r.body = parser.get().body();
    return r;
  }

  Reply request(std::string_view method, std::string_view target, std::string_view extra = {}) {
    std::string raw = std::string(method) + " " + std::string(target) + " HTTP/1.1\r\n" + hostLine() +
                      std::string(extra) + "\r\n";
    send(raw);
    return read(method == "HEAD");
  }

  // Blocks until the server closes the connection; returns the bytes seen before.
  std::string readUntilClosed() {
    std::string seen(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    char chunk[4096];
    for (;;) {
      boost::system::error_code ec;
      const std::size_t n = socket_.read_some(net::buffer(chunk), ec);
      if (ec) return seen;
      seen.append(chunk, n);
    }
  }

  tcp::socket& socket() { return socket_; }

 private:
  net::io_context io_;
  tcp::socket socket_;
  std::uint16_t port_;
  beast::flat_buffer buffer_;
};

inline Reply get(std::uint16_t port, std::string_view target) {
  Client c(port);
  return c.request("GET", target);
}

// ---------------------------------------------------------------- fake holder

// A scripted server that holds a port: for each request head it is given the
// target and answers with the raw bytes the script returns, then waits for the
// client to close; an empty answer closes at once, and nullopt keeps the
// connection open and never answers.
class FakeHolder {
 public:
  using Script = std::function<std::optional<std::string>(const std::string& target)>;

  FakeHolder(std::uint16_t port, Script script)
      : acceptor_(io_), script_(std::move(script)) {
    const tcp::endpoint ep{net::ip::address_v4::loopback(), port};
    acceptor_.open(ep.protocol());
    acceptor_.set_option(net::socket_base::reuse_address(true));  // only the fake holder does this
    acceptor_.bind(ep);
    acceptor_.listen();
    accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~FakeHolder() {
    io_.stop();
    thread_.join();
  }
  FakeHolder(const FakeHolder&) = delete;
  FakeHolder& operator=(const FakeHolder&) = delete;

  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  int requests() const { return requests_.load(); }

  // Answer texts.
  static std::string answer(unsigned status, std::string_view headerLines, std::string_view body = "ok") {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + std::string(headerLines) +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           std::string(body);
  }

 private:
  struct Conn {
    explicit Conn(net::io_context& io) : socket(io) {}
    tcp::socket socket;
    std::string in;
  };

  void accept() {
    auto conn = std::make_shared<Conn>(io_);
    acceptor_.async_accept(conn->socket, [this, conn](const boost::system::error_code& ec) {
      if (ec) return;
      net::async_read_until(conn->socket, net::dynamic_buffer(conn->in), "\r\n\r\n",
                            [this, conn](const boost::system::error_code& rec, std::size_t) {
                              if (rec) return;
                              ++requests_;
                              const std::size_t sp1 = conn->in.find(' ');
                              const std::size_t sp2 = conn->in.find(' ', sp1 + 1);
                              const std::string target = conn->in.substr(sp1 + 1, sp2 - sp1 - 1);
                              auto out = script_(target);
                              if (!out) {
                                held_.push_back(conn);  // open, silent, until the holder goes
                                return;
                              }
                              if (out->empty()) {  // close without an answer
                                boost::system::error_code ignored;
                                conn->socket.close(ignored);
                                return;
                              }
                              auto text = std::make_shared<std::string>(std::move(*out));
                              // Answer, then wait for the client to close first, so
                              // that no TIME_WAIT is left on the holder's port.
                              net::async_write(conn->socket, net::buffer(*text),
                                               [this, conn, text](const boost::system::error_code& wec, std::size_t) {
                                                 if (!wec) drain(conn);
                                               });
                            });
      accept();
    });
  }

  void drain(const std::shared_ptr<Conn>& conn) {
    conn->in.clear();
    net::async_read(conn->socket, net::dynamic_buffer(conn->in),
                    [conn](const boost::system::error_code&, std::size_t) {});
  }

  net::io_context io_;
  tcp::acceptor acceptor_;
  Script script_;
  std::vector<std::shared_ptr<Conn>> held_;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// ---------------------------------------------------------------- temp dir and browser stub

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A directory holding an executable named like the system's browser opener
// ("xdg-open"), which appends its arguments as one line to a file, writes one
// line each where its standard input, output and error point, and lists what
// all its descriptors are. A lingering stub also leaves a process behind that
// keeps every descriptor it was given, as a browser started by the opener
// would; it is ended with the stub.
class BrowserStub {
 public:
  explicit BrowserStub(bool lingering = false) {
    const auto script = dir_.path() / "xdg-open";
    std::ofstream out(script);
    out << "#!/bin/sh\n"
        << "s=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
        << "printf '%s\\n' \"$s\" > '" << (dir_.path() / "streams").string() << "'\n"
        << "for f in /proc/$$/fd/*; do readlink \"$f\"; done > '" << (dir_.path() / "descriptors").string()
        << "'\n";
    if (lingering) out << "sleep 60 & echo $! >> '" << lingerers_().string() << "'\n";
    out << "echo \"$*\" >> '" << calls_().string() << "'\n";
    out.close();
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  ~BrowserStub() {
    std::istringstream pids(slurp(lingerers_()));
    for (pid_t pid; pids >> pid;) kill(pid, SIGKILL);
  }
  BrowserStub(const BrowserStub&) = delete;
  BrowserStub& operator=(const BrowserStub&) = delete;

  // What the last started stub's descriptors were, one per line ("socket:[…]",
  // "/dev/null", …).
  std::string descriptors() const { return slurp(dir_.path() / "descriptors"); }

  std::string dir() const { return dir_.path().string(); }
  std::string streams() const { return slurp(dir_.path() / "streams"); }

  // Lines recorded so far.
  std::vector<std::string> calls() const {
    std::vector<std::string> lines;
    std::istringstream in(slurp(calls_()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Waits until at least `n` calls are recorded, or `timeout` passes.
  std::vector<std::string> waitForCalls(std::size_t n, std::chrono::milliseconds timeout) const {
    const auto end = Clock::now() + timeout;
    for (;;) {
      auto c = calls();
      if (c.size() >= n || Clock::now() > end) return c;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  std::filesystem::path calls_() const { return dir_.path() / "calls"; }
  std::filesystem::path lingerers_() const { return dir_.path() / "lingerers"; }
  TempDir dir_;
};

// ---------------------------------------------------------------- child process

#if defined(__x86_64__)
#define VK_TEST_AUDIT_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define VK_TEST_AUDIT_ARCH AUDIT_ARCH_AARCH64
#endif

// Makes every later bind() of this process and its children fail with
// EADDRINUSE (a seccomp filter; needs no privilege). False where unsupported.
inline bool failEveryBind() {
#ifdef VK_TEST_AUDIT_ARCH
  static sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, VK_TEST_AUDIT_ARCH, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_bind, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EADDRINUSE & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  static sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
  return false;
#endif
}

struct ChildOptions {
  // Every bind() fails, so that both of the launcher's listens fail.
  bool bindFails = false;
  // Standard error is a pipe nobody reads any more, as when the program that
  // started the launcher has gone away.
  bool stderrBroken = false;
  // The descriptor limit (soft, hard) the program starts with.
  std::optional<std::pair<rlim_t, rlim_t>> fileLimit;
};

// Runs an executable with the current environment, `pathFirst` put in front of
// PATH, standard error captured.
class Child {
 public:
  Child(const std::string& exe, const std::string& pathFirst, ChildOptions options = {}) {
    const bool bindFails = options.bindFails;
    const bool stderrBroken = options.stderrBroken;
    errFile_ = tmp_.path() / "stderr";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).substr(0, 5) != "PATH=") env.emplace_back(*e);
    const char* path = std::getenv("PATH");
    env.push_back("PATH=" + pathFirst + ":" + (path ? path : "/usr/bin:/bin"));
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string exeCopy = exe;
    char* argv[] = {exeCopy.data(), nullptr};
    const std::string errPath = errFile_.string();

    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe");
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      close(ready[0]);
      char ok = 1;
      if (bindFails && !failEveryBind()) ok = 0;
      if (write(ready[1], &ok, 1) != 1) _exit(126);
      close(ready[1]);
      if (!ok) _exit(125);
      const int devnull = open("/dev/null", O_RDWR);
      int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (stderrBroken) {
        int p[2];
        if (pipe(p) != 0) _exit(124);
        close(p[0]);
        err = p[1];
        // The launcher must not rely on an inherited "ignore" for this.
        signal(SIGPIPE, SIG_DFL);
      }
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(err, 2);
      if (devnull > 2) close(devnull);
      if (err > 2) close(err);
      // Only 0-2 go to the launcher, whatever the test runner left open.
      close_range(3, ~0U, 0);
      if (options.fileLimit) {
        const rlimit limit{options.fileLimit->first, options.fileLimit->second};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(123);
      }
      execve(argv[0], argv, envp.data());
      _exit(127);
    }
    close(ready[1]);
    char ok = 0;
    isolated_ = read(ready[0], &ok, 1) == 1 && ok == 1;
    close(ready[0]);
  }

  ~Child() {
    if (!exitStatus_) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // False when the bind failure could not be arranged.
  bool started() const { return isolated_; }

  // The raw wait status once the process has ended within `timeout`.
  std::optional<int> waitExit(std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!exitStatus_) {
      int status = 0;
      const pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        exitStatus_ = status;
        break;
      }
      if (Clock::now() > end) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return exitStatus_;
  }

  pid_t pid() const { return pid_; }
  std::string standardError() const { return slurp(errFile_); }
  Clock::time_point startedAt() const { return started_; }

 private:
  TempDir tmp_;
  std::filesystem::path errFile_;
  pid_t pid_ = -1;
  bool isolated_ = true;
  Clock::time_point started_;
  std::optional<int> exitStatus_;
};

// ---------------------------------------------------------------- in-process server

// The real asset server on 127.0.0.1 and a port the system picks, served by
// one background thread.
class TestServer {
 public:
  explicit TestServer(Assets assets, ServerSettings settings = {}) : acceptor_(io_) {
    if (const auto ec = listenOn(acceptor_, {net::ip::address_v4::loopback(), 0}))
      throw boost::system::system_error(ec);
    port_ = acceptor_.local_endpoint().port();
    serve(std::move(acceptor_), assets, std::move(settings));
    thread_ = std::thread([this] { io_.run(); });
  }
  ~TestServer() {
    io_.stop();
    thread_.join();
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  std::uint16_t port() const { return port_; }

 private:
  net::io_context io_;
  tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

// The version route's answer as a fake holder sends it; name, value and status
// can be spoiled one at a time.
inline std::string versionAnswer(std::string_view name = kVersionHeader,
                                 std::string_view value = kVersionText, unsigned status = 200) {
  return FakeHolder::answer(status, std::string(name) + ": " + std::string(value) + "\r\n");
}

// A holder that redirects `n` times (/r1, /r2, ...) before the version answer.
inline FakeHolder::Script redirects(int n) {
  return [n](const std::string& target) -> std::optional<std::string> {
    const int hop = target == kVersionPath ? 0 : std::stoi(target.substr(2));
    if (hop < n) return FakeHolder::answer(301, "Location: /r" + std::to_string(hop + 1) + "\r\n");
    return versionAnswer();
  };
}

}  // namespace vk::test
