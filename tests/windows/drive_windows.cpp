// Drives the windows of another program as a user would, step by step, for the checks of the
// release: the started logwer.exe, the installer and the uninstaller.
//   drive-windows STEP...
// Each step waits up to 30 seconds for what it needs:
//   window=TEXT  a shown window whose caption begins with TEXT becomes the current one
//   box=TEXT     a shown window (a message box) with a text that holds TEXT becomes the current one
//   press=TEXT   presses the current window's enabled button captioned TEXT ('&' marks left out)
//   cancel       cancels the current window (a dialog, a message box) as Esc does, whatever the
//                system's language calls its button
//   shows=TEXT   the current window shows a text that holds TEXT
//   select=N     selects the N-th row (from 0) of the current window's tree, as the keyboard does
//   end          the program of the current window ends
// Texts are UTF-8. Exit status 0 when every step was done; 1 otherwise, saying which step failed
// and what the shown windows held.
#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kPatience = 30000;  // milliseconds a step waits

std::string Utf8(const std::wstring& wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

// The text of any window, another program's control included (WM_GETTEXT crosses processes).
std::wstring TextOf(HWND window) {
  DWORD_PTR size = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &size);
  std::wstring text(size + 1, L'\0');
  DWORD_PTR copied = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
  text.resize(copied);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> ShownWindows() {
  std::vector<HWND> found;
  ::EnumWindows(
      [](HWND window, LPARAM list) {
        if (::IsWindowVisible(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

bool Holds(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

std::wstring WithoutMarks(std::wstring text) {
  std::erase(text, L'&');
  return text;
}

// What the shown windows hold, for the reason of a failure.
void TellShownWindows() {
  for (HWND window : ShownWindows()) {
    const std::wstring caption = TextOf(window);
    if (caption.empty()) {
      continue;
    }
    std::fprintf(stderr, "  window \"%s\":\n", Utf8(caption).c_str());
    for (HWND child : Descendants(window)) {
      const std::wstring text = TextOf(child);
      if (::IsWindowVisible(child) && !text.empty()) {
        std::fprintf(stderr, "    %s \"%s\"\n", Utf8(ClassOf(child)).c_str(), Utf8(text).c_str());
      }
    }
  }
}

// Tries find every tenth of a second until it gives a window, or the patience runs out.
template <class Find>
HWND WaitFor(Find find) {
  for (DWORD waited = 0; waited < kPatience; waited += 100) {
    if (const HWND found = find()) {
      return found;
    }
    ::Sleep(100);
  }
  return nullptr;
}

HWND TreeOf(HWND window) {
  for (HWND child : Descendants(window)) {
    if (ClassOf(child) == WC_TREEVIEWW && ::IsWindowVisible(child)) {
      return child;
    }
  }
  return nullptr;
}

bool Step(const std::wstring& step, HWND& current) {
  const std::size_t equals = step.find(L'=');
  const std::wstring verb = step.substr(0, equals);
  const std::wstring text = equals == std::wstring::npos ? L"" : step.substr(equals + 1);
  if (verb == L"window") {
    current = WaitFor([&]() -> HWND {
      for (HWND window : ShownWindows()) {
        if (TextOf(window).starts_with(text)) {
          return window;
        }
      }
      return nullptr;
    });
    return current != nullptr;
  }
  if (verb == L"box") {
    current = WaitFor([&]() -> HWND {
      for (HWND window : ShownWindows()) {
        for (HWND child : Descendants(window)) {
          if (ClassOf(child) == L"Static" && Holds(TextOf(child), text)) {
            return window;
          }
        }
      }
      return nullptr;
    });
    return current != nullptr;
  }
  if (current == nullptr) {
    return false;
  }
  if (verb == L"press") {
    const HWND button = WaitFor([&]() -> HWND {
      for (HWND child : Descendants(current)) {
        if (ClassOf(child) == L"Button" && ::IsWindowVisible(child) && ::IsWindowEnabled(child) &&
            WithoutMarks(TextOf(child)) == text) {
          return child;
        }
      }
      return nullptr;
    });
    // Posted, not sent: what the press starts (a box, a page) runs on without this one waiting.
    return button != nullptr && ::PostMessageW(button, BM_CLICK, 0, 0);
  }
  if (verb == L"cancel") {
    return ::PostMessageW(current, WM_COMMAND, IDCANCEL, 0) != FALSE;
  }
  if (verb == L"shows") {
    return WaitFor([&]() -> HWND {
             for (HWND child : Descendants(current)) {
               if (::IsWindowVisible(child) && Holds(TextOf(child), text)) {
                 return child;
               }
             }
             return nullptr;
           }) != nullptr;
  }
  if (verb == L"select") {
    const HWND tree = WaitFor([&] { return TreeOf(current); });
    if (tree == nullptr) {
      return false;
    }
    auto row = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int n = std::stoi(text); n > 0 && row != nullptr; --n) {
      row = reinterpret_cast<HTREEITEM>(
          ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(row)));
    }
    return row != nullptr &&
           ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(row)) != 0;
  }
  if (verb == L"end") {
    DWORD process = 0;
    ::GetWindowThreadProcessId(current, &process);
    const HANDLE program = ::OpenProcess(SYNCHRONIZE, FALSE, process);
    const bool ended =
        program == nullptr || ::WaitForSingleObject(program, kPatience) == WAIT_OBJECT_0;
    if (program != nullptr) {
      ::CloseHandle(program);
    }
    current = nullptr;
    return ended;
  }
  std::fprintf(stderr, "drive-windows: no such step \"%s\"\n", Utf8(step).c_str());
  return false;
}

}  // namespace

int main() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr || count < 2) {
    std::fprintf(stderr, "usage: drive-windows STEP...\n");
    return 2;
  }
  HWND current = nullptr;
  for (int i = 1; i < count; ++i) {
    if (!Step(arguments[i], current)) {
      std::fprintf(stderr, "drive-windows: the step \"%s\" failed; the shown windows:\n",
                   Utf8(arguments[i]).c_str());
      TellShownWindows();
      return 1;
    }
  }
  return 0;
}
