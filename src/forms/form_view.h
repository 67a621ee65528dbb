// How the windows' logic sees a window: each control as a small view a front end implements over
// its own widgets. Texts are UTF-8; paths are the file system's bytes, shown only through the
// texts the logic gives. The views only show and report what they hold: none of them calls back
// into the logic.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checking/rules/calendar_date.h"

namespace logwer {

class TCheckBoxView {
 public:
  virtual ~TCheckBoxView() = default;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
};

// The radio buttons of one group box, numbered in the order they are described.
class TRadioGroupView {
 public:
  static constexpr int kNone = -1;
  virtual ~TRadioGroupView() = default;
  // The selected button's number, or kNone when none is selected.
  virtual int Selected() const = 0;
  // Selects that button and clears the others; kNone clears them all.
  virtual void Select(int button) = 0;
};

class TEditView {
 public:
  virtual ~TEditView() = default;
  virtual std::string Text() const = 0;
  // A long text shows its beginning.
  virtual void SetText(std::string_view text) = 0;
};

class TDatePickerView {
 public:
  virtual ~TDatePickerView() = default;
  virtual TDate Date() const = 0;
  // Within the range the picker accepts.
  virtual void SetDate(const TDate& date) = 0;
};

class TProgressBarView {
 public:
  virtual ~TProgressBarView() = default;
  // The range is 0 to maximum; an empty range (0 to 0) shows an empty bar that stands still.
  virtual void SetRange(std::size_t maximum) = 0;
  virtual void SetPosition(std::size_t position) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// One row of the directory tree: what it shows and the folder it stands for.
struct TTreeRow {
  std::string Text;
  std::string Path;
  friend bool operator==(const TTreeRow&, const TTreeRow&) = default;
};

// The folder window's tree. When the user opens a row (a double click, or Enter on it), the front
// end passes the row's Path to TFolderWindowLogic::DirectoryListBox1Open.
class TDirectoryTreeView {
 public:
  virtual ~TDirectoryTreeView() = default;
  // One row per level from the root down to the tree's folder, which is the current row, each
  // below the one before; then the folder's subfolders, below it, in the order given.
  virtual void ShowFolder(const std::vector<TTreeRow>& levels,
                          const std::vector<TTreeRow>& subfolders) = 0;
};

// The folder window's drive list; the front end calls TFolderWindowLogic::DriveComboBox2Change
// each time the user chooses a row, the same one included.
class TDriveListView {
 public:
  static constexpr int kNone = -1;
  virtual ~TDriveListView() = default;
  virtual void ShowDrives(const std::vector<std::string>& rows) = 0;
  // The selected row's number, or kNone.
  virtual int Selected() const = 0;
  virtual void Select(int row) = 0;
};

// The folder window's list of logs.
class TFileListView {
 public:
  virtual ~TFileListView() = default;
  virtual void ShowNames(std::vector<std::string> names) = 0;
};

// A window: its controls by name, and the window itself.
class TFormView {
 public:
  virtual ~TFormView() = default;

  // Shows the window, brought back when it was minimised, in front of the others and active.
  virtual void ShowForm() = 0;
  virtual void HideForm() = 0;
  // Closes the window as its close button does: the front end asks the window's FormClose
  // handler, and closes it when that agrees.
  virtual void CloseForm() = 0;

  // The control of that name and kind, as the window's description names it.
  virtual TCheckBoxView& CheckBox(std::string_view name) = 0;
  // The radio buttons of the group box of that name.
  virtual TRadioGroupView& RadioGroup(std::string_view groupBox) = 0;
  virtual TEditView& Edit(std::string_view name) = 0;
  virtual TDatePickerView& DatePicker(std::string_view name) = 0;
  virtual TProgressBarView& ProgressBar(std::string_view name) = 0;
  virtual TDirectoryTreeView& DirectoryTree(std::string_view name) = 0;
  virtual TDriveListView& DriveList(std::string_view name) = 0;
  virtual TFileListView& FileList(std::string_view name) = 0;
};

}  // namespace logwer
