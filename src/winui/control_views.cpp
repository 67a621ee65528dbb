// The views of the system's controls: check boxes, radio groups, fields, the date picker, the
// progress bar, and the tree and lists drawn with folder glyphs.
#include "winui/control_views.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

#include "forms/wide_text.h"
#include "winui/date_picker_format.h"

namespace logwer {

namespace {

constexpr int kIndent = 8;       // pixels a level lies to the right of the one above
constexpr int kGlyphSize = 14;   // the folder drawn before a row's name
constexpr int kGlyphMargin = 2;  // around the glyph

int ToBarValue(std::size_t count) {
  return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

SYSTEMTIME ToSystemTime(const TDate& date) {
  SYSTEMTIME time{};
  time.wYear = static_cast<WORD>(date.Year);
  time.wMonth = static_cast<WORD>(date.Month);
  time.wDay = static_cast<WORD>(date.Day);
  return time;
}

// A folder as the system's own small pictures draw one: a tab on the left of its top edge, and,
// for an open one, a front leaning back.
void DrawFolderGlyph(HDC dc, int left, int top, bool open) {
  const HPEN outline = ::CreatePen(PS_SOLID, 1, RGB(150, 110, 20));
  const HBRUSH back = ::CreateSolidBrush(RGB(230, 185, 60));
  const HBRUSH front = ::CreateSolidBrush(RGB(250, 215, 100));
  const HGDIOBJ oldPen = ::SelectObject(dc, outline);
  const HGDIOBJ oldBrush = ::SelectObject(dc, back);
  const POINT body[] = {{left, top + 2},
                        {left + 5, top + 2},
                        {left + 6, top + 4},
                        {left + kGlyphSize - 1, top + 4},
                        {left + kGlyphSize - 1, top + kGlyphSize - 2},
                        {left, top + kGlyphSize - 2}};
  ::Polygon(dc, body, static_cast<int>(std::size(body)));
  ::SelectObject(dc, front);
  if (open) {
    const POINT lid[] = {{left + 3, top + 7},
                         {left + kGlyphSize, top + 7},
                         {left + kGlyphSize - 3, top + kGlyphSize - 2},
                         {left, top + kGlyphSize - 2}};
    ::Polygon(dc, lid, static_cast<int>(std::size(lid)));
  } else {
    ::Rectangle(dc, left, top + 6, left + kGlyphSize, top + kGlyphSize - 1);
  }
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(front);
  ::DeleteObject(back);
  ::DeleteObject(outline);
}

// Rows are added with the list's drawing held back, then shown at once.
class TRedrawHeld {
 public:
  explicit TRedrawHeld(HWND window) : window_(window) {
    ::SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
  }
  TRedrawHeld(const TRedrawHeld&) = delete;
  TRedrawHeld& operator=(const TRedrawHeld&) = delete;
  ~TRedrawHeld() {
    ::SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(window_, nullptr, TRUE);
  }

 private:
  HWND window_;
};

}  // namespace

std::string WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return Utf8FromWide(text);
}

bool TWinCheckBox::Checked() const {
  return ::SendMessageW(box_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TWinCheckBox::SetChecked(bool checked) {
  ::SendMessageW(box_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int TWinRadioGroup::Selected() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (::SendMessageW(buttons_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return static_cast<int>(i);
    }
  }
  return kNone;
}

void TWinRadioGroup::Select(int button) {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    ::SendMessageW(buttons_[i], BM_SETCHECK,
                   static_cast<int>(i) == button ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  if (button == kNone && !buttons_.empty()) {
    const HWND first = buttons_.front();
    ::SetWindowLongPtrW(first, GWL_STYLE, ::GetWindowLongPtrW(first, GWL_STYLE) | WS_TABSTOP);
  }
}

std::string TWinEdit::Text() const {
  return WindowText(edit_);
}

void TWinEdit::SetText(std::string_view text) {
  ::SetWindowTextW(edit_, WideFromUtf8(text).c_str());
  ::SendMessageW(edit_, EM_SETSEL, 0, 0);
  ::SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
}

TDate TWinDatePicker::Date() const {
  SYSTEMTIME time{};
  if (::SendMessageW(picker_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID) {
    return TDate{};
  }
  return {time.wYear, time.wMonth, time.wDay};
}

void TWinDatePicker::SetDate(const TDate& date) {
  SYSTEMTIME time = ToSystemTime(date);
  ::SendMessageW(picker_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

void TWinDatePicker::SetFormat(const TShortDateFormat& format) {
  const std::wstring pickerFormat = DatePickerFormat(format);
  ::SendMessageW(picker_, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(pickerFormat.c_str()));
}

void TWinDatePicker::SetRange(const TDate& earliest, const TDate& latest) {
  SYSTEMTIME range[2] = {ToSystemTime(earliest), ToSystemTime(latest)};
  ::SendMessageW(picker_, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
}

// A range of 0 to 0 is an empty bar that stands still.
void TWinProgressBar::SetRange(std::size_t maximum) {
  maximum_ = maximum;
  position_ = 0;
  ::SendMessageW(bar_, PBM_SETRANGE32, 0, ToBarValue(maximum));
  Draw(0);
}

void TWinProgressBar::SetPosition(std::size_t position) {
  position_ = position;
  const std::size_t moved = position > drawn_ ? position - drawn_ : drawn_ - position;
  RECT area{};
  ::GetClientRect(bar_, &area);
  const auto pixels = static_cast<std::size_t>(std::max<LONG>(area.right - area.left, 1));
  if (moved * pixels >= maximum_ || position == 0 || position >= maximum_) {
    Draw(position);
  }
}

void TWinProgressBar::Show() {
  ::ShowWindow(bar_, SW_SHOWNA);
  ::UpdateWindow(bar_);
}

void TWinProgressBar::Hide() {
  Draw(position_);
  ::ShowWindow(bar_, SW_HIDE);
}

void TWinProgressBar::Draw(std::size_t position) {
  ::SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(ToBarValue(position)), 0);
  drawn_ = position;
  if (::IsWindowVisible(bar_)) {
    ::UpdateWindow(bar_);
  }
}

void TWinDirectoryTree::ShowFolder(const std::vector<TTreeRow>& levels,
                                   const std::vector<TTreeRow>& subfolders) {
  const TRedrawHeld held(list_);
  ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  rows_.clear();
  const auto add = [this](const TTreeRow& row, int depth, bool open) {
    ::SendMessageW(list_, LB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(WideFromUtf8(row.Text).c_str()));
    rows_.push_back({row.Path, depth, open});
  };
  int depth = 0;
  for (const TTreeRow& level : levels) {
    add(level, depth++, true);
  }
  for (const TTreeRow& subfolder : subfolders) {
    add(subfolder, depth, false);
  }
  ::SendMessageW(list_, LB_SETCURSEL, levels.empty() ? static_cast<WPARAM>(-1) : levels.size() - 1,
                 0);
}

std::string TWinDirectoryTree::SelectedPath() const {
  const LRESULT row = ::SendMessageW(list_, LB_GETCURSEL, 0, 0);
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
    return std::string();
  }
  return rows_[static_cast<std::size_t>(row)].Path;
}

void TWinDirectoryTree::DrawRow(const DRAWITEMSTRUCT& item) const {
  const HDC dc = item.hDC;
  RECT area = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  ::FillRect(dc, &area, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= rows_.size()) {
    return;  // an empty list with the focus: only its focus frame
  }
  const TShownRow& row = rows_[item.itemID];
  const int left = area.left + kGlyphMargin + row.Depth * kIndent;
  const int glyphTop = area.top + (area.bottom - area.top - kGlyphSize) / 2;
  DrawFolderGlyph(dc, left, glyphTop, row.Open);

  const auto length = ::SendMessageW(list_, LB_GETTEXTLEN, item.itemID, 0);
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
  ::SendMessageW(list_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
  RECT textArea = area;
  textArea.left = left + kGlyphSize + kGlyphMargin * 2;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if ((item.itemState & ODS_FOCUS) != 0) {
    ::DrawFocusRect(dc, &area);
  }
}

void TWinDriveList::ShowDrives(const std::vector<std::string>& rows) {
  ::SendMessageW(box_, CB_RESETCONTENT, 0, 0);
  for (const std::string& row : rows) {
    ::SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(row).c_str()));
  }
}

int TWinDriveList::Selected() const {
  const LRESULT row = ::SendMessageW(box_, CB_GETCURSEL, 0, 0);
  return row == CB_ERR ? kNone : static_cast<int>(row);
}

void TWinDriveList::Select(int row) {
  ::SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void TWinFileList::ShowNames(std::vector<std::string> names) {
  const TRedrawHeld held(list_);
  ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  std::size_t bytes = 0;
  for (const std::string& name : names) {
    bytes += (name.size() + 1) * sizeof(wchar_t);
  }
  ::SendMessageW(list_, LB_INITSTORAGE, names.size(), static_cast<LPARAM>(bytes));
  for (const std::string& name : names) {
    ::SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(name).c_str()));
  }
}

}  // namespace logwer
