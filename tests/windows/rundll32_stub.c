/* Stands in for Windows' rundll32.exe in the Wine tests. Placed beside main.exe,
 * which finds it first, it appends one line per start to rundll32.log in its own
 * folder: "stdio=null" or "stdio=set" (whether the three standard handles are
 * null), then each argument after the program name; tab-separated, UTF-8. */
#include <windows.h>
#include <shellapi.h>

static void append(char* buf, int* len, int cap, const wchar_t* w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, buf + *len, cap - *len, NULL, NULL);
  if (n > 0) *len += n - 1; /* n counts the terminating zero */
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
  (void)inst; (void)prev; (void)cmd; (void)show;
  static char line[8192];
  int len = 0;
  const int nullStdio = GetStdHandle(STD_INPUT_HANDLE) == NULL &&
                        GetStdHandle(STD_OUTPUT_HANDLE) == NULL &&
                        GetStdHandle(STD_ERROR_HANDLE) == NULL;
  append(line, &len, (int)sizeof line - 2, nullStdio ? L"stdio=null" : L"stdio=set");

  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; argv && i < argc; ++i) {
    append(line, &len, (int)sizeof line - 2, L"\t");
    append(line, &len, (int)sizeof line - 2, argv[i]);
  }
  line[len++] = '\n';

  wchar_t path[MAX_PATH + 16];
  DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH);
  while (n > 0 && path[n - 1] != L'\\' && path[n - 1] != L'/') --n;
  lstrcpyW(path + n, L"rundll32.log");

  HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(f, line, (DWORD)len, &written, NULL);
  CloseHandle(f);
  return 0;
}
