#include "winui/program_fixture.h"

#include <commctrl.h>

#include <filesystem>
#include <stdexcept>

#include "forms/wide_text.h"
#include "winui/folder_window.h"
#include "winui/main_window.h"
#include "winui/message_boxes.h"

namespace logwer::testing {

namespace {

void InitialiseControls() {
  static const bool done = [] {
    const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_DATE_CLASSES | ICC_PROGRESS_CLASS};
    return ::InitCommonControlsEx(&classes) != FALSE;
  }();
  static_cast<void>(done);
}

TShortDateFormat FixedDateFormat() {
  return {"yyyy-mm-dd", '-'};
}

std::string WideText(std::wstring_view text) {
  return Utf8FromWide(text);
}

}  // namespace

void EnterFolder(const std::string& path) {
  if (!::SetCurrentDirectoryW(WideFromUtf8(path).c_str())) {
    throw std::runtime_error("cannot enter " + path);
  }
}

TWinProgramFixture::TWinProgramFixture(std::optional<std::string_view> settings)
    : ownFolder_(std::make_unique<TTempFolder>()), folder_(ownFolder_.get()) {
  folder_->MakeFolder("start");
  if (settings) {
    folder_->Write("logwer.ini", *settings);
  }
  InitialiseControls();
  EnterFolder(folder_->PathOf("start"));
  windows_ = std::make_unique<TWinProgramWindows>(Environment(*folder_), WinMessageBoxes(),
                                                  &FixedDateFormat);
  Pump();
}

TWinProgramFixture::TWinProgramFixture(const TTempFolder& folder, TProgramEnvironment environment,
                                       std::function<TShortDateFormat()> readDateFormat)
    : folder_(&folder) {
  InitialiseControls();
  EnterFolder(folder_->PathOf("start"));
  windows_ = std::make_unique<TWinProgramWindows>(
      std::move(environment), WinMessageBoxes(),
      readDateFormat ? std::move(readDateFormat) : &FixedDateFormat);
  Pump();
}

// The program's end (WM_QUIT) is taken from the queue with it: the next program of the same
// thread would otherwise end its first message box at once.
TWinProgramFixture::~TWinProgramFixture() {
  windows_.reset();
  MSG quit{};
  ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  ::SetCurrentDirectoryW(L"C:\\");
}

TProgramEnvironment TWinProgramFixture::Environment(const TTempFolder& folder) {
  return {folder.PathOf("logwer.ini"), {FixedDateFormat(), {2009, 1, 5}}, {{"C:", "", {}}}};
}

std::string TWinProgramFixture::RealPath(std::string_view name) const {
  const std::string path = folder_->PathOf(name);
  std::wstring full(32768, L'\0');
  std::wstring real(32768, L'\0');
  const DWORD fullLength = ::GetFullPathNameW(
      WideFromUtf8(path).c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  const DWORD realLength = fullLength == 0 ? 0
                                           : ::GetLongPathNameW(full.c_str(), real.data(),
                                                                static_cast<DWORD>(real.size()));
  if (realLength == 0) {
    throw std::runtime_error("cannot spell " + path);
  }
  real.resize(realLength);
  return Utf8FromWide(real);
}

TWinForm& TWinProgramFixture::Form1() {
  return windows_->Form1();
}

TWinForm& TWinProgramFixture::Form2() {
  return windows_->Form2();
}

void TWinProgramFixture::Click(TWinForm& form, std::string_view button) {
  ::SendMessageW(form.ControlHandle(button), BM_CLICK, 0, 0);
  Pump();
}

bool TWinProgramFixture::Checked(TWinForm& form, std::string_view box) {
  return ::SendMessageW(form.ControlHandle(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string TWinProgramFixture::Text(TWinForm& form, std::string_view control) {
  const HWND handle = form.ControlHandle(control);
  const int length = ::GetWindowTextLengthW(handle);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(handle, text.data(), length + 1)));
  return WideText(text);
}

std::vector<std::string> TWinProgramFixture::Rows(TWinForm& form, std::string_view list) {
  const HWND handle = form.ControlHandle(list);
  wchar_t kind[32] = {};
  ::GetClassNameW(handle, kind, 32);
  const bool combo = std::wstring_view(kind) == L"ComboBox";
  const UINT count = combo ? CB_GETCOUNT : LB_GETCOUNT;
  const UINT length = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  const UINT get = combo ? CB_GETLBTEXT : LB_GETTEXT;
  std::vector<std::string> rows;
  const auto rowCount = ::SendMessageW(handle, count, 0, 0);
  for (LRESULT row = 0; row < rowCount; ++row) {
    const auto size = ::SendMessageW(handle, length, static_cast<WPARAM>(row), 0);
    std::wstring text(static_cast<std::size_t>(size) + 1, L'\0');
    ::SendMessageW(handle, get, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(size));
    rows.push_back(WideText(text));
  }
  return rows;
}

std::string TWinProgramFixture::FolderRow() const {
  return PathText(FileSystemPath(folder_->Path()).filename());
}

// What a mouse sends for a double click on the row: a click, then the second press, then its
// release.
void TWinProgramFixture::OpenRow(std::string_view name) {
  const std::vector<std::string> rows = Rows(Form2(), "DirectoryListBox1");
  std::size_t found = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == name) {
      found = i;
    }
  }
  if (found == rows.size()) {
    throw std::runtime_error("the tree shows no row " + std::string(name));
  }
  const HWND tree = Form2().ControlHandle("DirectoryListBox1");
  ::SendMessageW(tree, LB_SETTOPINDEX, found, 0);
  RECT row{};
  ::SendMessageW(tree, LB_GETITEMRECT, found, reinterpret_cast<LPARAM>(&row));
  const LPARAM point = MAKELPARAM(row.left + 30, (row.top + row.bottom) / 2);
  ::SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, point);
  ::SendMessageW(tree, WM_LBUTTONUP, 0, point);
  ::SendMessageW(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
  ::SendMessageW(tree, WM_LBUTTONUP, 0, point);
  Pump();
}

void TWinProgramFixture::ChooseFolder(std::string_view name) {
  Click(Form1(), "Button4");
  OpenRow(FolderRow());
  OpenRow(name);
  Click(Form2(), "Button1");
}

void TWinProgramFixture::Pump() {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));  // left for the test to find
      return;
    }
    const HWND form1 = Form1().Handle();  // none once the main window has closed
    const HWND form2 = Form2().Handle();
    if ((form1 != nullptr && ::IsDialogMessageW(form1, &message)) ||
        (form2 != nullptr && ::IsDialogMessageW(form2, &message))) {
      continue;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void TWinProgramFixture::PressKey(WPARAM key) {
  const HWND focus = ::GetFocus();
  ::PostMessageW(focus, WM_KEYDOWN, key, 1);
  ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
  Pump();
}

}  // namespace logwer::testing
