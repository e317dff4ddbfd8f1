/* Stands in for Windows' rundll32.exe in the Wine tests: installed as the
 * prefix's system rundll32.exe, and planted elsewhere to prove it is not run
 * from there. Each start appends one line to the file named by the environment
 * variable RUNDLL32_STUB_LOG (else rundll32.log in its own folder): "stdio=null" or
 * "stdio=set" (whether the three standard handles are null), the full path of
 * the program that ran, then each argument after the program name;
 * tab-separated, UTF-8. (Wine does not pass variables whose names begin with
 * "VK_" on to Windows programs, hence the name.) */
#include <windows.h>
#include <shellapi.h>

static void append(char* buf, int* len, int cap, const wchar_t* w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, buf + *len, cap - *len, NULL, NULL);
  if (n > 0) *len += n - 1; /* n counts the terminating zero */
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
  (void)inst; (void)prev; (void)cmd; (void)show;
  static char line[8192];
  static wchar_t self[MAX_PATH + 16];
  static wchar_t log[MAX_PATH + 16];
  int len = 0;
  const int cap = (int)sizeof line - 2;
  const int nullStdio = GetStdHandle(STD_INPUT_HANDLE) == NULL &&
                        GetStdHandle(STD_OUTPUT_HANDLE) == NULL &&
                        GetStdHandle(STD_ERROR_HANDLE) == NULL;
  append(line, &len, cap, nullStdio ? L"stdio=null" : L"stdio=set");

  DWORD n = GetModuleFileNameW(NULL, self, MAX_PATH);
  append(line, &len, cap, L"\t");
  append(line, &len, cap, self);

  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; argv && i < argc; ++i) {
    append(line, &len, cap, L"\t");
    append(line, &len, cap, argv[i]);
  }
  line[len++] = '\n';

  DWORD m = GetEnvironmentVariableW(L"RUNDLL32_STUB_LOG", log, MAX_PATH);
  if (m == 0 || m >= MAX_PATH) {
    lstrcpyW(log, self);
    while (n > 0 && log[n - 1] != L'\\' && log[n - 1] != L'/') --n;
    lstrcpyW(log + n, L"rundll32.log");
  }

  HANDLE f = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(f, line, (DWORD)len, &written, NULL);
  CloseHandle(f);
  return 0;
}
