// The views of the windows' logic over the system's own controls.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "forms/form_view.h"
#include "settings/short_date_format.h"

namespace logwer {

class TWinCheckBox : public TCheckBoxView {
 public:
  explicit TWinCheckBox(HWND box) : box_(box) {}
  bool Checked() const override;
  void SetChecked(bool checked) override;

 private:
  HWND box_;
};

// The system's radio buttons keep the group's Tab stop on the selected button themselves (a
// button that is checked takes WS_TABSTOP, one that is cleared gives it up); with none selected
// the first keeps it, so that the group can still be reached.
class TWinRadioGroup : public TRadioGroupView {
 public:
  explicit TWinRadioGroup(std::vector<HWND> buttons) : buttons_(std::move(buttons)) {}
  int Selected() const override;
  void Select(int button) override;

 private:
  std::vector<HWND> buttons_;
};

class TWinEdit : public TEditView {
 public:
  explicit TWinEdit(HWND edit) : edit_(edit) {}
  std::string Text() const override;
  void SetText(std::string_view text) override;

 private:
  HWND edit_;
};

class TWinDatePicker : public TDatePickerView {
 public:
  explicit TWinDatePicker(HWND picker) : picker_(picker) {}
  TDate Date() const override;
  void SetDate(const TDate& date) override;
  // Shows dates in this format from now on.
  void SetFormat(const TShortDateFormat& format);
  void SetRange(const TDate& earliest, const TDate& latest);

 private:
  HWND picker_;
};

// A run sets the position once for every log; the bar is handed a position only when it moves
// the bar by a pixel or more, or ends the range, and is drawn at once, as the run lets no message
// through. It gets the last position before it hides.
class TWinProgressBar : public TProgressBarView {
 public:
  explicit TWinProgressBar(HWND bar) : bar_(bar) {}
  void SetRange(std::size_t maximum) override;
  void SetPosition(std::size_t position) override;
  void Show() override;
  void Hide() override;

 private:
  void Draw(std::size_t position);

  HWND bar_;
  std::size_t maximum_ = 0;
  std::size_t position_ = 0;  // the last position set
  std::size_t drawn_ = 0;     // the last position the bar was given
};

// The folder window's tree, a list drawn by its owner: each level indented below the one before
// with an open folder, the subfolders below the last level with a closed one. The current row is
// the tree's folder.
class TWinDirectoryTree : public TDirectoryTreeView {
 public:
  explicit TWinDirectoryTree(HWND list) : list_(list) {}
  void ShowFolder(const std::vector<TTreeRow>& levels,
                  const std::vector<TTreeRow>& subfolders) override;
  // The folder of the selected row; empty when no row is selected.
  std::string SelectedPath() const;
  void DrawRow(const DRAWITEMSTRUCT& item) const;

 private:
  struct TShownRow {
    std::string Path;
    int Depth = 0;
    bool Open = false;  // a level from the root down to the tree's folder
  };

  HWND list_;
  std::vector<TShownRow> rows_;
};

class TWinDriveList : public TDriveListView {
 public:
  explicit TWinDriveList(HWND box) : box_(box) {}
  void ShowDrives(const std::vector<std::string>& rows) override;
  int Selected() const override;
  void Select(int row) override;

 private:
  HWND box_;
};

class TWinFileList : public TFileListView {
 public:
  explicit TWinFileList(HWND list) : list_(list) {}
  void ShowNames(std::vector<std::string> names) override;

 private:
  HWND list_;
};

// The text of a window, UTF-8.
std::string WindowText(HWND window);

}  // namespace logwer
