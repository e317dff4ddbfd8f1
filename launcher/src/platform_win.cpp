// Windows platform layer.
#include "platform.hpp"

#include <windows.h>
#include <winsock2.h>

#include <string>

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

}  // namespace

void prepareProcess() {}

void openBrowser(const std::string& url) {
  std::wstring line;
  appendArg(line, L"rundll32.exe");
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
  // A null application name makes CreateProcess search for the program the
  // usual way: the executable's own folder first, then the system folders, PATH.
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                       DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &si, &pi)) {
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
  }
}

void makeExclusive(boost::asio::ip::tcp::acceptor& acceptor) {
  // Without it another program could bind the same port with SO_REUSEADDR and
  // take connections meant for this listener.
  const BOOL on = TRUE;
  if (::setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                   reinterpret_cast<const char*>(&on), sizeof on) != 0) {
    throw boost::system::system_error(
        boost::system::error_code(::WSAGetLastError(), boost::system::system_category()),
        "SO_EXCLUSIVEADDRUSE");
  }
}

}  // namespace vk::platform
