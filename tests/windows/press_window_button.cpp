// Presses a button of a program's window, as a user would, and waits for the program to end: the
// test of an installed or unpacked logwer.exe, started by itself.
//   press-window-button CAPTION BUTTON SECONDS
// Exit status 0 when the window showed within SECONDS, the button was pressed and the program then
// ended within SECONDS; 1 otherwise, saying why (and the text of any box the program shows).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct TSearch {
  std::wstring Text;
  HWND Found = nullptr;
};

std::wstring Wide(const char* text) {
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
  wide.pop_back();
  return wide;
}

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  return text;
}

HWND ChildWithText(HWND window, const std::wstring& text) {
  TSearch search{text};
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM data) {
        auto* search = reinterpret_cast<TSearch*>(data);
        if (TextOf(child) == search->Text) {
          search->Found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// The texts of the message boxes the process shows, for the reason of a failure.
void ShowBoxesOf(DWORD process) {
  ::EnumWindows(
      [](HWND window, LPARAM data) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        wchar_t kind[16] = {};
        ::GetClassNameW(window, kind, 16);
        if (owner == static_cast<DWORD>(data) && std::wstring(kind) == L"#32770") {
          HWND text = ::GetDlgItem(window, 0xFFFF);
          std::fwprintf(stderr, L"press-window-button: the program shows \"%ls\": %ls\n",
                        TextOf(window).c_str(), text != nullptr ? TextOf(text).c_str() : L"");
        }
        return TRUE;
      },
      static_cast<LPARAM>(process));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: press-window-button CAPTION BUTTON SECONDS\n");
    return 2;
  }
  const std::wstring caption = Wide(argv[1]);
  const std::wstring buttonText = Wide(argv[2]);
  const DWORD milliseconds = static_cast<DWORD>(std::atoi(argv[3])) * 1000;

  HWND window = nullptr;
  HWND button = nullptr;
  for (DWORD waited = 0; waited < milliseconds; waited += 100) {
    window = ::FindWindowW(L"LogwerForm", caption.c_str());
    button = window != nullptr && ::IsWindowVisible(window) ? ChildWithText(window, buttonText)
                                                            : nullptr;
    if (button != nullptr) {
      break;
    }
    ::Sleep(100);
  }
  if (button == nullptr) {
    std::fprintf(stderr, "press-window-button: no window \"%s\" with a button \"%s\"\n", argv[1],
                 argv[2]);
    return 1;
  }
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  const HANDLE program = ::OpenProcess(SYNCHRONIZE, FALSE, process);
  ::PostMessageW(button, BM_CLICK, 0, 0);
  if (program == nullptr || ::WaitForSingleObject(program, milliseconds) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "press-window-button: the program did not end after \"%s\"\n", argv[2]);
    ShowBoxesOf(process);
    return 1;
  }
  ::CloseHandle(program);
  return 0;
}
