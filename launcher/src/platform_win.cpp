// Windows platform layer.
#include "platform.hpp"

#include <windows.h>
#include <winsock2.h>

// The IP helper's tables need the socket headers first.
#include <iphlpapi.h>

#include <optional>
#include <string>
#include <vector>

#include <boost/system/system_error.hpp>

namespace vk::platform {
namespace {

std::wstring widen(const std::string& s) {
  if (s.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// One argument of a command line, written so that CommandLineToArgvW (the rule
// every C runtime follows) reads it back unchanged. Quotes only when needed, as
// rundll32 hands the raw rest of its line to the handler.
void appendArg(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t slashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    // Backslashes count only before a quote: double them there.
    line.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
    slashes = 0;
    line += c;
  }
  line.append(2 * slashes, L'\\');
  line += L'"';
}

// The system folder's rundll32.exe by full path, or empty when the folder is unknown.
std::wstring systemRundll32() {
  std::wstring dir(MAX_PATH, L'\0');
  UINT n = ::GetSystemDirectoryW(dir.data(), static_cast<UINT>(dir.size()));
  if (n >= dir.size()) {  // too small: n is the size needed, terminator included
    dir.resize(n);
    n = ::GetSystemDirectoryW(dir.data(), static_cast<UINT>(dir.size()));
  }
  if (n == 0 || n >= dir.size()) return {};
  dir.resize(n);
  if (dir.back() != L'\\') dir += L'\\';
  return dir + L"rundll32.exe";
}

// A handle closed on every path.
class Handle {
 public:
  explicit Handle(HANDLE h = nullptr) : h_(h) {}
  ~Handle() {
    if (h_) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  HANDLE* put() { return &h_; }

 private:
  HANDLE h_;
};

// The ids of the processes that listen on `port` in one address family's TCP
// table; nullopt when the table cannot be read.
std::optional<std::vector<DWORD>> listenerPids(ULONG family, std::uint16_t port) {
  std::vector<unsigned char> buffer;
  DWORD size = 0;
  DWORD result = ERROR_INSUFFICIENT_BUFFER;
  // The table may grow between the calls: ask again a few times.
  for (int attempt = 0; attempt < 4 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
    buffer.resize(size);
    result = ::GetExtendedTcpTable(buffer.empty() ? nullptr : buffer.data(), &size, FALSE, family,
                                   TCP_TABLE_OWNER_PID_LISTENER, 0);
  }
  if (result != NO_ERROR) return std::nullopt;
  std::vector<DWORD> pids;
  const auto matches = [port](DWORD localPort) { return ::ntohs(static_cast<u_short>(localPort)) == port; };
  if (family == AF_INET) {
    const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(buffer.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i)
      if (matches(table->table[i].dwLocalPort)) pids.push_back(table->table[i].dwOwningPid);
  } else {
    const auto* table = reinterpret_cast<const MIB_TCP6TABLE_OWNER_PID*>(buffer.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i)
      if (matches(table->table[i].dwLocalPort)) pids.push_back(table->table[i].dwOwningPid);
  }
  return pids;
}

// The TOKEN_USER of a process's token (its user's SID), empty when it cannot
// be read (another user's process, one that has ended).
std::vector<unsigned char> tokenUser(HANDLE process) {
  Handle token;
  if (!::OpenProcessToken(process, TOKEN_QUERY, token.put())) return {};
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<unsigned char> user(size);
  if (!::GetTokenInformation(token.get(), TokenUser, user.data(), size, &size)) return {};
  return user;
}

bool sameUser(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  return !a.empty() && !b.empty() &&
         ::EqualSid(reinterpret_cast<const TOKEN_USER*>(a.data())->User.Sid,
                    reinterpret_cast<const TOKEN_USER*>(b.data())->User.Sid);
}

}  // namespace

void prepareProcess() {}

void openBrowser(const std::string& url) {
  // By full path: a program name alone is searched for in the executable's
  // own folder and the current directory first (a Downloads folder, say),
  // where anyone could have put a program of that name.
  const std::wstring program = systemRundll32();
  if (program.empty()) return;
  std::wstring line;
  appendArg(line, program);
  appendArg(line, L"url.dll,FileProtocolHandler");
  appendArg(line, widen(url));

  // Standard handles set to null and no handle inheritance: the child must not
  // inherit the listening socket (Winsock sockets are inheritable), or the port
  // would stay taken for as long as the browser runs.
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nullptr;
  si.hStdOutput = nullptr;
  si.hStdError = nullptr;
  PROCESS_INFORMATION pi{};
  if (::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                       DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &si, &pi)) {
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
  }
}

void prepareListener(boost::asio::ip::tcp::acceptor& acceptor) {
  // Without it another program could bind the same port with SO_REUSEADDR and
  // take connections meant for this listener.
  const BOOL on = TRUE;
  if (::setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                   reinterpret_cast<const char*>(&on), sizeof on) != 0) {
    throw boost::system::system_error(
        boost::system::error_code(::WSAGetLastError(), boost::system::system_category()),
        "SO_EXCLUSIVEADDRUSE");
  }
  // Children are started without handle inheritance; this holds even if one
  // ever is not.
  ::SetHandleInformation(reinterpret_cast<HANDLE>(static_cast<SOCKET>(acceptor.native_handle())), HANDLE_FLAG_INHERIT, 0);
}

void keepFromChildren(boost::asio::ip::tcp::socket& socket) {
  ::SetHandleInformation(reinterpret_cast<HANDLE>(static_cast<SOCKET>(socket.native_handle())), HANDLE_FLAG_INHERIT, 0);
}

std::size_t connectionCeiling() {
  // Windows sets no per-process limit on sockets; this bounds what idle
  // connections may hold.
  return 16384;
}

bool listenerIsOurs(std::uint16_t port) {
  const std::vector<unsigned char> ours = tokenUser(::GetCurrentProcess());
  std::vector<DWORD> pids;
  for (const ULONG family : {ULONG{AF_INET}, ULONG{AF_INET6}}) {
    const auto found = listenerPids(family, port);
    if (!found) return false;
    pids.insert(pids.end(), found->begin(), found->end());
  }
  if (pids.empty()) return false;
  for (const DWORD pid : pids) {
    const Handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process.get() || !sameUser(tokenUser(process.get()), ours)) return false;
  }
  return true;
}

}  // namespace vk::platform
