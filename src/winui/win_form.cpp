// The window class, the controls of each kind made with CreateWindowExW, their fonts, colours and
// subclasses, and the messages handed to the handlers.
#include "winui/win_form.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "forms/wide_text.h"
#include "forms/windows1250_text.h"
#include "winui/control_views.h"

namespace logwer {

namespace {

constexpr wchar_t kFormClass[] = L"LogwerForm";
constexpr int kFirstId = 100;  // clear of IDOK and IDCANCEL, which Enter and Esc send
constexpr int kDroppedListHeight = 200;
constexpr UINT_PTR kGroupSubclass = 1;
constexpr UINT_PTR kEditSubclass = 2;
constexpr int kApplicationIcon = 1;  // the icon resource of logwer.rc

HINSTANCE ThisModule() {
  return ::GetModuleHandleW(nullptr);
}

void RegisterFormClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;  // the dialog manager keeps its state there
    windowClass.hInstance = ThisModule();
    windowClass.hIcon = ::LoadIconW(ThisModule(), MAKEINTRESOURCEW(kApplicationIcon));
    if (windowClass.hIcon == nullptr) {
      windowClass.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    }
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kFormClass;
    if (::RegisterClassExW(&windowClass) == 0) {
      throw std::runtime_error("cannot register the window class");
    }
    return true;
  }();
  static_cast<void>(registered);
}

int ColourRole(TColourRole role) {
  return role == TColourRole::crActiveBorder ? COLOR_ACTIVEBORDER : COLOR_BTNFACE;
}

COLORREF ColourOf(const TColour& colour) {
  if (colour.Role == TColourRole::crFixed) {
    return RGB(colour.Classic.Red, colour.Classic.Green, colour.Classic.Blue);
  }
  return ::GetSysColor(ColourRole(colour.Role));
}

// The window's background: a system colour's own brush, which follows the user's scheme.
HBRUSH BackgroundBrush(const TColour& colour) {
  return ::GetSysColorBrush(colour.Role == TColourRole::crFixed ? COLOR_BTNFACE
                                                                : ColourRole(colour.Role));
}

// A group box is the parent of its controls, as the description has it; the system's group box
// would keep their notifications, so it hands them to the window, and it paints its inside with
// the window's background, where the window does not paint.
LRESULT CALLBACK GroupBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR /*id*/, DWORD_PTR /*data*/) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      return ::SendMessageW(::GetAncestor(box, GA_ROOT), message, wParam, lParam);
    case WM_ERASEBKGND: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
          ::GetAncestor(box, GA_ROOT), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(box)));
      RECT area{};
      ::GetClientRect(box, &area);
      ::FillRect(dc, &area, brush);
      return 1;
    }
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(box, GroupBoxProcedure, kGroupSubclass);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(box, message, wParam, lParam);
}

bool FitsCodePage(std::wstring_view text) {
  for (const wchar_t c : text) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      return false;  // half of a character beyond the code page's reach
    }
  }
  return FitsWindows1250(Utf8FromWide(text));
}

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!::OpenClipboard(owner)) {
    return text;
  }
  if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* locked = static_cast<const wchar_t*>(::GlobalLock(data)); locked != nullptr) {
      text = locked;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

// An edit whose text is kept in Windows-1250 refuses, as it is typed or pasted, a character the
// code page lacks: it would silently become "?".
LRESULT CALLBACK Windows1250EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*id*/, DWORD_PTR /*data*/) {
  switch (message) {
    case WM_CHAR:
      if (wParam >= L' ' && !FitsCodePage(std::wstring(1, static_cast<wchar_t>(wParam)))) {
        ::MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_PASTE:
      if (!FitsCodePage(ClipboardText(edit))) {
        ::MessageBeep(MB_OK);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(edit, Windows1250EditProcedure, kEditSubclass);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(edit, message, wParam, lParam);
}

bool TakesFocus(TControlKind kind) {
  return kind != TControlKind::ckLabel && kind != TControlKind::ckGroupBox &&
         kind != TControlKind::ckProgressBar;
}

struct TClassAndStyle {
  const wchar_t* ClassName;
  DWORD Style;
  DWORD ExStyle;
};

TClassAndStyle ClassAndStyle(const TControlDescription& control) {
  switch (control.Kind) {
    case TControlKind::ckLabel:
      return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case TControlKind::ckEdit:
      return {L"EDIT", static_cast<DWORD>(ES_AUTOHSCROLL | (control.ReadOnly ? ES_READONLY : 0)),
              WS_EX_CLIENTEDGE};
    case TControlKind::ckButton:
      return {L"BUTTON", BS_PUSHBUTTON, 0};
    case TControlKind::ckGroupBox:
      return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case TControlKind::ckCheckBox:
      return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case TControlKind::ckRadioButton:
      return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
    case TControlKind::ckDatePicker:
      return {DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT, 0};
    case TControlKind::ckProgressBar:
      return {PROGRESS_CLASSW, 0, 0};
    case TControlKind::ckDirectoryTree:
      return {L"LISTBOX",
              LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
              WS_EX_CLIENTEDGE};
    case TControlKind::ckDriveList:
      return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL, 0};
    case TControlKind::ckFileList:
      return {L"LISTBOX", LBS_NOINTEGRALHEIGHT | LBS_NOSEL | WS_VSCROLL, WS_EX_CLIENTEDGE};
  }
  return {L"STATIC", 0, 0};
}

}  // namespace

TWinForm::TWinForm(const TWindowDescription& description, const TShortDateFormat& dateFormat,
                   TMessageBoxes& boxes, HWND owner)
    : description_(description), boxes_(boxes) {
  RegisterFormClass(&TWinForm::WindowProcedure);
  DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  style |= description.MinimiseButton ? WS_MINIMIZEBOX : 0;
  style |= description.MaximiseButton ? WS_MAXIMIZEBOX : 0;
  style |= description.Resizable ? WS_THICKFRAME : 0;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  const TBounds& area = description.ClientArea;
  RECT outer{0, 0, area.Width, area.Height};
  ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  // The window's corner at the place described, its client area of the size described.
  window_ = ::CreateWindowExW(exStyle, kFormClass, WideFromUtf8(description.Caption).c_str(), style,
                              area.Left, area.Top, outer.right - outer.left,
                              outer.bottom - outer.top, owner, nullptr, ThisModule(), this);
  if (window_ == nullptr) {
    throw std::runtime_error(std::string("cannot create the window ") + description.Name);
  }
  controls_.reserve(description.Controls.size());
  for (std::size_t i = 0; i < description.Controls.size(); ++i) {
    CreateControl(description.Controls[i], kFirstId + static_cast<int>(i), dateFormat);
  }
  PlaceInTabOrder();
  for (const TControlDescription& control : description.Controls) {
    if (control.Kind != TControlKind::ckGroupBox) {
      continue;
    }
    std::vector<HWND> buttons;
    for (const TControlDescription* button : RadioButtonsOf(description, control.Name)) {
      buttons.push_back(ControlHandle(button->Name));
    }
    if (!buttons.empty()) {
      radioGroups_.emplace(control.Name, std::make_unique<TWinRadioGroup>(std::move(buttons)));
    }
  }
}

TWinForm::~TWinForm() {
  if (window_ != nullptr && ::IsWindow(window_)) {
    ::DestroyWindow(window_);
  }
  for (const auto& [description, font] : fonts_) {
    ::DeleteObject(font);
  }
}

HFONT TWinForm::FontOf(const TFontDescription& font) {
  for (const auto& [description, handle] : fonts_) {
    if (description == &font) {
      return handle;
    }
  }
  // The height of the characters, not of the cell: a negative height.
  const HFONT handle = ::CreateFontW(
      -font.PixelHeight, 0, 0, 0, FW_NORMAL, font.Italic ? TRUE : FALSE, FALSE, FALSE,
      font.Charset == TCharset::csCentralEuropean ? EASTEUROPE_CHARSET : DEFAULT_CHARSET,
      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
      WideFromUtf8(font.Family).c_str());
  fonts_.emplace_back(&font, handle);
  return handle;
}

void TWinForm::CreateControl(const TControlDescription& control, int id,
                             const TShortDateFormat& dateFormat) {
  const HWND parent = *control.Parent == '\0' ? window_ : ControlHandle(control.Parent);
  const TClassAndStyle kind = ClassAndStyle(control);
  DWORD style = WS_CHILD | kind.Style;
  style |= control.Visible ? WS_VISIBLE : 0;
  style |= control.Enabled ? 0 : WS_DISABLED;
  const bool radio = control.Kind == TControlKind::ckRadioButton;
  if (radio) {
    // A group of radio buttons begins at its first; its stop is on the selected one.
    const auto buttons = RadioButtonsOf(description_, control.Parent);
    const bool anySelected = std::any_of(buttons.begin(), buttons.end(),
                                         [](const TControlDescription* b) { return b->Checked; });
    style |= buttons.front() == &control ? WS_GROUP : 0;
    style |= control.Checked || (!anySelected && buttons.front() == &control) ? WS_TABSTOP : 0;
  } else {
    style |= WS_GROUP;
    style |= TakesFocus(control.Kind) && control.TabIndex != kNoTabStop ? WS_TABSTOP : 0;
  }
  const HFONT font = FontOf(control.Font != nullptr ? *control.Font : description_.Font);
  const std::wstring caption = WideFromUtf8(control.Caption);

  TBounds bounds = control.Bounds;
  if (bounds.Width == 0 && bounds.Height == 0) {
    const HDC dc = ::GetDC(window_);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(window_, dc);
    bounds.Width = extent.cx;
    bounds.Height = extent.cy;
  }
  // A drop-down list's height includes the list it drops.
  const int height = control.Kind == TControlKind::ckDriveList ? bounds.Height + kDroppedListHeight
                                                               : bounds.Height;
  const HWND handle = ::CreateWindowExW(
      kind.ExStyle, kind.ClassName, caption.c_str(), style, bounds.Left, bounds.Top, bounds.Width,
      height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
  if (handle == nullptr) {
    throw std::runtime_error(std::string("cannot create the control ") + control.Name);
  }
  controls_.push_back({&control, handle});
  ::SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  switch (control.Kind) {
    case TControlKind::ckGroupBox:
      ::SetWindowSubclass(handle, GroupBoxProcedure, kGroupSubclass, 0);
      break;
    case TControlKind::ckEdit:
      ::SendMessageW(handle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
      if (control.Windows1250Text) {
        ::SetWindowSubclass(handle, Windows1250EditProcedure, kEditSubclass, 0);
      }
      edits_.emplace(control.Name, std::make_unique<TWinEdit>(handle));
      break;
    case TControlKind::ckCheckBox: {
      auto box = std::make_unique<TWinCheckBox>(handle);
      box->SetChecked(control.Checked);
      checkBoxes_.emplace(control.Name, std::move(box));
      break;
    }
    case TControlKind::ckRadioButton:
      ::SendMessageW(handle, BM_SETCHECK, control.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case TControlKind::ckDatePicker: {
      auto picker = std::make_unique<TWinDatePicker>(handle);
      picker->SetFormat(dateFormat);
      picker->SetRange(control.EarliestDate, control.LatestDate);
      picker->SetDate(control.Date);
      datePickers_.emplace(control.Name, std::move(picker));
      break;
    }
    case TControlKind::ckProgressBar:
      progressBars_.emplace(control.Name, std::make_unique<TWinProgressBar>(handle));
      break;
    case TControlKind::ckDirectoryTree:
      trees_.emplace(control.Name, std::make_unique<TWinDirectoryTree>(handle));
      break;
    case TControlKind::ckDriveList:
      // The height of the box itself: its rows, within the box's border.
      ::SendMessageW(handle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     std::max(bounds.Height - 6, 1));
      driveLists_.emplace(control.Name, std::make_unique<TWinDriveList>(handle));
      break;
    case TControlKind::ckFileList:
      ::SendMessageW(handle, LB_SETITEMHEIGHT, 0, control.RowHeight);
      fileLists_.emplace(control.Name, std::make_unique<TWinFileList>(handle));
      break;
    case TControlKind::ckLabel:
    case TControlKind::ckButton:
      break;
  }
}

// The dialog manager walks a parent's controls in their order on the screen from the top, so that
// order is the Tab order: each parent's controls by their place in it, those without one last.
void TWinForm::PlaceInTabOrder() {
  std::vector<std::string_view> parents{""};
  for (const TControl& control : controls_) {
    if (control.Description->Kind == TControlKind::ckGroupBox) {
      parents.push_back(control.Description->Name);
    }
  }
  for (const std::string_view parent : parents) {
    std::vector<const TControl*> children;
    for (const TControl& control : controls_) {
      if (control.Description->Parent == parent) {
        children.push_back(&control);
      }
    }
    const auto place = [](const TControl* control) {
      return control->Description->TabIndex == kNoTabStop ? INT_MAX
                                                          : control->Description->TabIndex;
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](const TControl* a, const TControl* b) { return place(a) < place(b); });
    HWND previous = HWND_TOP;
    for (const TControl* child : children) {
      ::SetWindowPos(child->Handle, previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
      previous = child->Handle;
    }
  }
}

HWND TWinForm::ControlHandle(std::string_view name) const {
  for (const TControl& control : controls_) {
    if (control.Description->Name == name) {
      return control.Handle;
    }
  }
  throw std::logic_error(std::string(description_.Name) + " has no control " + std::string(name));
}

const TWinForm::TControl* TWinForm::ControlOf(HWND handle) const {
  for (const TControl& control : controls_) {
    if (control.Handle == handle) {
      return &control;
    }
  }
  return nullptr;
}

void TWinForm::OnClick(std::string_view button, std::function<void()> handler) {
  OnNotification(button, BN_CLICKED, std::move(handler));
}

void TWinForm::OnNotification(std::string_view control, WORD code, std::function<void()> handler) {
  const int id = ::GetDlgCtrlID(ControlHandle(control));
  handlers_[{id, code}] = std::move(handler);
}

// A minimised window is brought back too. The control described as active takes the focus the
// first time the window shows.
void TWinForm::ShowForm() {
  const bool first = !::IsWindowVisible(window_) && !shownOnce_;
  ::ShowWindow(window_, ::IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(window_);
  if (first) {
    shownOnce_ = true;
    if (*description_.ActiveControl != '\0') {
      ::SendMessageW(window_, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(ControlHandle(description_.ActiveControl)), TRUE);
    }
  }
}

void TWinForm::HideForm() {
  ::ShowWindow(window_, SW_HIDE);
}

void TWinForm::CloseForm() {
  ::SendMessageW(window_, WM_CLOSE, 0, 0);
}

template <class View>
View& TWinForm::Find(const std::map<std::string, std::unique_ptr<View>, std::less<>>& views,
                     std::string_view name) const {
  const auto found = views.find(name);
  if (found == views.end()) {
    throw std::logic_error(std::string(description_.Name) + " has no such control " +
                           std::string(name));
  }
  return *found->second;
}

TCheckBoxView& TWinForm::CheckBox(std::string_view name) {
  return Find(checkBoxes_, name);
}

TRadioGroupView& TWinForm::RadioGroup(std::string_view groupBox) {
  return Find(radioGroups_, groupBox);
}

TEditView& TWinForm::Edit(std::string_view name) {
  return Find(edits_, name);
}

TDatePickerView& TWinForm::DatePicker(std::string_view name) {
  return Find(datePickers_, name);
}

TWinDatePicker& TWinForm::WinDatePicker(std::string_view name) {
  return Find(datePickers_, name);
}

TProgressBarView& TWinForm::ProgressBar(std::string_view name) {
  return Find(progressBars_, name);
}

TDirectoryTreeView& TWinForm::DirectoryTree(std::string_view name) {
  return Find(trees_, name);
}

TWinDirectoryTree& TWinForm::WinDirectoryTree(std::string_view name) {
  return Find(trees_, name);
}

TDriveListView& TWinForm::DriveList(std::string_view name) {
  return Find(driveLists_, name);
}

TFileListView& TWinForm::FileList(std::string_view name) {
  return Find(fileLists_, name);
}

LRESULT TWinForm::ControlColours(HDC dc, HWND handle) {
  const TControl* control = ControlOf(handle);
  if (control != nullptr && control->Description->Kind == TControlKind::ckEdit) {
    // A read-only edit keeps the face of one the user may type into.
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
  }
  ::SetBkColor(dc, ColourOf(description_.Background));
  const TColour* text = control != nullptr ? control->Description->TextColour : nullptr;
  ::SetTextColor(dc, text != nullptr ? ColourOf(*text) : ::GetSysColor(COLOR_BTNTEXT));
  return reinterpret_cast<LRESULT>(BackgroundBrush(description_.Background));
}

LRESULT CALLBACK TWinForm::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* created = static_cast<TWinForm*>(creation->lpCreateParams);
    created->window_ = window;  // before CreateWindowExW returns it
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* form = reinterpret_cast<TWinForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) {
    return ::DefDlgProcW(window, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->window_ = nullptr;
    return ::DefDlgProcW(window, message, wParam, lParam);
  }
  return form->Message(message, wParam, lParam);
}

LRESULT TWinForm::Message(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const WORD code = HIWORD(wParam);
      if (lParam == 0 && id == IDOK) {
        EnterPressed(::GetFocus());
        return 0;
      }
      if (lParam == 0 && id == IDCANCEL) {
        return 0;  // Esc closes no window of this program
      }
      const auto handler = handlers_.find({id, code});
      if (handler != handlers_.end()) {
        Run(handler->second);
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLORDLG:
      return reinterpret_cast<LRESULT>(BackgroundBrush(description_.Background));
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      const std::size_t index = item->CtlID - kFirstId;
      if (index < description_.Controls.size()) {
        item->itemHeight = static_cast<UINT>(description_.Controls[index].RowHeight);
      }
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const TControl* control = ControlOf(item->hwndItem);
      if (control != nullptr && control->Description->Kind == TControlKind::ckDirectoryTree) {
        Find(trees_, control->Description->Name).DrawRow(*item);
      }
      return TRUE;
    }
    case WM_CLOSE:
      Closing();
      return 0;
    default: {
      LRESULT result = 0;
      if (OnMessage(message, wParam, lParam, result)) {
        return result;
      }
      return ::DefDlgProcW(window_, message, wParam, lParam);
    }
  }
}

}  // namespace logwer
