/*
 * Watches for message boxes of this process on a second thread, records what each one shows and
 * then closes it with a button click, a key press or WM_CLOSE. The loop finds a box, answers it,
 * waits for it to go and looks again. Answers come off the front of a queue and records go to a
 * list that the test's thread may read at any time, so one mutex guards both. Destroying the
 * object raises an atomic flag and joins the thread.
 */
#include "winui/box_answerer.h"

#include <cstdlib>
#include <string>

#include "forms/wide_text.h"

namespace logwer::testing {

namespace {

std::wstring ClassName(HWND window) {
  // Zeroed, so a window that has gone by now gives an empty name.
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

std::string Text(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // One place more for the closing null that GetWindowTextW writes; the resize then keeps only
  // what was copied. "Tak" needs 4 places and ends as 3; a failed call returns 0 and leaves an
  // empty string.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
  return Utf8FromWide(text);
}

std::vector<HWND> Children(HWND window) {
  std::vector<HWND> children;
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// A shown message box of this process.
HWND OpenBox() {
  struct TSearch {
    HWND Found = nullptr;
  } search;
  ::EnumWindows(
      [](HWND window, LPARAM data) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        // #32770 is the system's class for dialogs. The process check passes over the boxes of
        // other programs, and returning FALSE ends the search at the first match.
        if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) &&
            ClassName(window) == L"#32770") {
          reinterpret_cast<TSearch*>(data)->Found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

const wchar_t* IconOf(HWND box) {
  const wchar_t* const icons[] = {IDI_INFORMATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING};
  for (HWND child : Children(box)) {
    const auto shown = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
    if (ClassName(child) != L"Static" || shown == nullptr) {
      continue;
    }
    for (const wchar_t* icon : icons) {
      // Loading a system icon again gives the same shared handle, so comparing handles tells which
      // icon it is.
      if (::LoadIconW(nullptr, icon) == shown) {
        return icon;
      }
    }
  }
  return nullptr;
}

// Every shown window of the program (the thread that owns the box) is disabled.
bool ProgramWindowsDisabled(HWND box) {
  struct TCheck {
    HWND Box;
    bool Disabled = true;
    int Windows = 0;
  } check{box};
  ::EnumThreadWindows(
      ::GetWindowThreadProcessId(box, nullptr),
      [](HWND window, LPARAM data) {
        auto* check = reinterpret_cast<TCheck*>(data);
        // The box itself is enabled and must not count.
        if (window != check->Box && ::IsWindowVisible(window) &&
            ClassName(window) == L"LogwerForm") {
          ++check->Windows;
          check->Disabled = check->Disabled && !::IsWindowEnabled(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&check));
  // With no program window found Disabled would still be true, so the count is needed as well.
  return check.Disabled && check.Windows > 0;
}

bool Centred(HWND box) {
  RECT area{};
  ::GetWindowRect(box, &area);
  RECT screen{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  // Compares midpoints: a box from 800 to 1120 in a work area from 0 to 1920 gives 960 - 960 = 0.
  const long dx = (area.left + area.right) / 2 - (screen.left + screen.right) / 2;
  const long dy = (area.top + area.bottom) / 2 - (screen.top + screen.bottom) / 2;
  return std::labs(dx) <= 2 && std::labs(dy) <= 40;  // the system sets a box a little high
}

}  // namespace

// The thread starts inside this list, so thread_ must stay the last member declared: the mutex,
// the queue and the flag have to exist before Watch runs.
TBoxAnswerer::TBoxAnswerer(std::vector<TAnswer> answers)
    : answers_(answers.begin(), answers.end()), thread_([this] { Watch(); }) {}

TBoxAnswerer::~TBoxAnswerer() {
  // Watch looks at the flag only between boxes, so the join may wait for a box still being
  // answered.
  stop_ = true;
  thread_.join();
}

std::vector<TSeenBox> TBoxAnswerer::Seen() const {
  const std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<std::string> TBoxAnswerer::Texts() const {
  std::vector<std::string> texts;
  for (const TSeenBox& box : Seen()) {
    texts.push_back(box.Text);
  }
  return texts;
}

void TBoxAnswerer::Watch() {
  while (!stop_) {
    const HWND box = OpenBox();
    if (box != nullptr) {
      Answer(box);
      int waited = 0;
      // At least 300 times 10 ms, about three seconds, before the box counts as lingering.
      for (; waited < 300 && ::IsWindow(box) && ::IsWindowVisible(box); ++waited) {
        ::Sleep(10);  // until the box has gone, so that it is answered once
      }
      if (::IsWindow(box) && ::IsWindowVisible(box)) {
        {
          const std::lock_guard lock(mutex_);
          // The last record is this box's: Answer has just added it, and no other thread adds any.
          seen_.back().Lingered = true;
        }
        const std::vector<HWND> children = Children(box);
        for (HWND child : children) {
          if (ClassName(child) == L"Button") {
            ::SendMessageW(child, BM_CLICK, 0, 0);
            break;
          }
        }
      }
    } else {
      ::Sleep(5);
    }
  }
}

void TBoxAnswerer::Answer(HWND box) {
  ::Sleep(20);  // the box has laid out its controls
  TSeenBox seen;
  seen.Caption = Text(box);
  std::vector<HWND> buttons;
  for (HWND child : Children(box)) {
    const std::wstring kind = ClassName(child);
    if (kind == L"Button") {
      buttons.push_back(child);
      std::string caption = Text(child);
      // "&Tak" becomes "Tak", so tests name buttons without the mark.
      std::erase(caption, '&');  // the mark of the key that presses it
      seen.Buttons.push_back(caption);
    } else if (kind == L"Static" && !Text(child).empty()) {
      seen.Text += Text(child);
    }
  }
  seen.Icon = IconOf(box);
  seen.ProgramWindowsDisabled = ProgramWindowsDisabled(box);
  seen.Centred = Centred(box);
  TAnswer answer;
  {
    const std::lock_guard lock(mutex_);
    // Recorded before the box is answered, because the test's thread goes on as soon as the box
    // closes and may ask for the record at once.
    seen_.push_back(seen);
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    } else if (!seen.Buttons.empty()) {
      answer.Button = seen.Buttons.front();
    }
  }
  if (answer.Key != 0) {
    // The focus belongs to the box's thread, so GetFocus on this one would not see it. The key is
    // posted rather than sent, so that it passes through the box's own message loop, which turns
    // keys into button presses.
    GUITHREADINFO focus{};
    focus.cbSize = sizeof(focus);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(box, nullptr), &focus);
    const HWND target = focus.hwndFocus != nullptr ? focus.hwndFocus : box;
    ::PostMessageW(target, WM_KEYDOWN, answer.Key, 1);
    ::PostMessageW(target, WM_KEYUP, answer.Key, 0xC0000001);
    return;
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // An unset Place is -1 and matches no index.
    if (seen.Buttons[i] == answer.Button || static_cast<int>(i) == answer.Place) {
      ::SendMessageW(buttons[i], BM_CLICK, 0, 0);
      return;
    }
  }
  ::PostMessageW(box, WM_CLOSE, 0, 0);  // no such button: the test fails on what it saw
}

}  // namespace logwer::testing
