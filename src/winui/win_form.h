// A window built from its description with the system's controls, and the view its logic sees.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_view.h"
#include "forms/message_boxes.h"
#include "forms/top_level_handler.h"
#include "forms/window_description.h"
#include "settings/short_date_format.h"

namespace logwer {

class TWinDatePicker;
class TWinDirectoryTree;

// A window built from its description with the system's controls (CreateWindowExW), each placed
// by absolute position and size as its designer laid it out. It is the view its logic sees: the
// controls by name, and the window itself.
//
// The window is of a dialog class (its default procedure is the dialog manager's), and the
// message loop hands it its keys through IsDialogMessage, so the keyboard is the system's own:
// Tab and Shift+Tab walk the controls in their Tab order, a group of radio buttons is one stop on
// its selected button and the arrow keys move within it, Enter presses the focused button, the
// date picker is one stop whose parts the arrow keys reach. A group box holds its controls as
// their parent and passes their notifications on to the window.
class TWinForm : public TFormView {
 public:
  // An owner keeps the window above itself, off the taskbar, and out of sight while it is
  // minimised; a window without one is a window of the program's own on the taskbar.
  TWinForm(const TWindowDescription& description, const TShortDateFormat& dateFormat,
           TMessageBoxes& boxes, HWND owner = nullptr);
  TWinForm(const TWinForm&) = delete;
  TWinForm& operator=(const TWinForm&) = delete;
  ~TWinForm() override;

  HWND Handle() const { return window_; }
  // The control of that name, as the description names it.
  HWND ControlHandle(std::string_view name) const;

  void ShowForm() override;
  void HideForm() override;
  void CloseForm() override;

  TCheckBoxView& CheckBox(std::string_view name) override;
  TRadioGroupView& RadioGroup(std::string_view groupBox) override;
  TEditView& Edit(std::string_view name) override;
  TDatePickerView& DatePicker(std::string_view name) override;
  TProgressBarView& ProgressBar(std::string_view name) override;
  TDirectoryTreeView& DirectoryTree(std::string_view name) override;
  TDriveListView& DriveList(std::string_view name) override;
  TFileListView& FileList(std::string_view name) override;

 protected:
  // Runs a handler of the logic; what it raises is shown in the error box and goes no further.
  template <class Handler>
  void Run(Handler&& handler) {
    RunHandler(boxes_, std::forward<Handler>(handler));
  }
  // Calls handler, through Run, when the button of that name is pressed.
  void OnClick(std::string_view button, std::function<void()> handler);
  // Calls handler, through Run, on this notification code of the control of that name.
  void OnNotification(std::string_view control, WORD code, std::function<void()> handler);

  TWinDatePicker& WinDatePicker(std::string_view name);
  TWinDirectoryTree& WinDirectoryTree(std::string_view name);

  // The window is asked to close (its close button, Alt+F4, the system menu, CloseForm).
  virtual void Closing() = 0;
  // Enter was pressed on a control that is no button.
  virtual void EnterPressed(HWND /*focus*/) {}
  // Any other message; true when it was handled, with its result.
  virtual bool OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                         LRESULT& /*result*/) {
    return false;
  }

 private:
  struct TControl {
    const TControlDescription* Description = nullptr;
    HWND Handle = nullptr;
  };

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControl(const TControlDescription& control, int id,
                     const TShortDateFormat& dateFormat);
  void PlaceInTabOrder();
  HFONT FontOf(const TFontDescription& font);
  const TControl* ControlOf(HWND handle) const;
  LRESULT ControlColours(HDC dc, HWND control);
  template <class View>
  View& Find(const std::map<std::string, std::unique_ptr<View>, std::less<>>& views,
             std::string_view name) const;

  const TWindowDescription& description_;
  TMessageBoxes& boxes_;
  HWND window_ = nullptr;
  bool shownOnce_ = false;
  std::vector<TControl> controls_;  // in the order of the description; a control's id - kFirstId
  std::vector<std::pair<const TFontDescription*, HFONT>> fonts_;
  std::map<std::pair<int, WORD>, std::function<void()>> handlers_;  // by control id, code
  std::map<std::string, std::unique_ptr<TCheckBoxView>, std::less<>> checkBoxes_;
  std::map<std::string, std::unique_ptr<TRadioGroupView>, std::less<>> radioGroups_;
  std::map<std::string, std::unique_ptr<TEditView>, std::less<>> edits_;
  std::map<std::string, std::unique_ptr<TWinDatePicker>, std::less<>> datePickers_;
  std::map<std::string, std::unique_ptr<TProgressBarView>, std::less<>> progressBars_;
  std::map<std::string, std::unique_ptr<TWinDirectoryTree>, std::less<>> trees_;
  std::map<std::string, std::unique_ptr<TDriveListView>, std::less<>> driveLists_;
  std::map<std::string, std::unique_ptr<TFileListView>, std::less<>> fileLists_;
};

}  // namespace logwer
