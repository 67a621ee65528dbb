#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_view.h"
#include "forms/message_boxes.h"
#include "forms/window_description.h"

// Fake windows for the windows' logic: every control of a description, holding its described
// first state, and what the logic did to them, written to one journal in order.
namespace logwer::testing {

using TJournal = std::vector<std::string>;

class TFakeCheckBox : public TCheckBoxView {
 public:
  explicit TFakeCheckBox(bool checked) : checked_(checked) {}
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override { checked_ = checked; }

 private:
  bool checked_;
};

class TFakeRadioGroup : public TRadioGroupView {
 public:
  TFakeRadioGroup(int selected, int buttons) : selected_(selected), buttons_(buttons) {}
  int Selected() const override { return selected_; }
  void Select(int button) override;

 private:
  int selected_;
  int buttons_;
};

class TFakeEdit : public TEditView {
 public:
  explicit TFakeEdit(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_ = text; }

 private:
  std::string text_;
};

class TFakeDatePicker : public TDatePickerView {
 public:
  explicit TFakeDatePicker(const TControlDescription& control) : control_(control) {}
  TDate Date() const override { return date_; }
  void SetDate(const TDate& date) override;

 private:
  const TControlDescription& control_;
  TDate date_ = control_.Date;
};

class TFakeProgressBar : public TProgressBarView {
 public:
  explicit TFakeProgressBar(TJournal& journal) : journal_(journal) {}
  void SetRange(std::size_t maximum) override;
  void SetPosition(std::size_t position) override;
  void Show() override;
  void Hide() override;

  bool Visible = false;
  std::size_t Maximum = 0;
  std::size_t Position = 0;

 private:
  TJournal& journal_;
};

class TFakeTree : public TDirectoryTreeView {
 public:
  void ShowFolder(const std::vector<TTreeRow>& levels,
                  const std::vector<TTreeRow>& subfolders) override;

  std::vector<TTreeRow> Levels;
  std::vector<TTreeRow> Subfolders;
  int Shown = 0;  // how often the tree was drawn
};

class TFakeDriveList : public TDriveListView {
 public:
  void ShowDrives(const std::vector<std::string>& rows) override { Rows = rows; }
  int Selected() const override { return selected_; }
  void Select(int row) override;

  std::vector<std::string> Rows;

 private:
  int selected_ = kNone;
};

class TFakeFileList : public TFileListView {
 public:
  void ShowNames(std::vector<std::string> names) override { Names = std::move(names); }

  std::vector<std::string> Names;
};

// A window of fakes built from its description. Asking for a control it does not describe, or
// for a control as another kind, raises std::logic_error, which fails the test.
class TFakeForm : public TFormView {
 public:
  TFakeForm(const TWindowDescription& window, TJournal& journal);

  void ShowForm() override;
  void HideForm() override;
  void CloseForm() override;

  TCheckBoxView& CheckBox(std::string_view name) override { return Get<TFakeCheckBox>(name); }
  TRadioGroupView& RadioGroup(std::string_view groupBox) override {
    return Get<TFakeRadioGroup>(groupBox);
  }
  TEditView& Edit(std::string_view name) override { return Get<TFakeEdit>(name); }
  TDatePickerView& DatePicker(std::string_view name) override { return Get<TFakeDatePicker>(name); }
  TProgressBarView& ProgressBar(std::string_view name) override {
    return Get<TFakeProgressBar>(name);
  }
  TDirectoryTreeView& DirectoryTree(std::string_view name) override { return Get<TFakeTree>(name); }
  TDriveListView& DriveList(std::string_view name) override { return Get<TFakeDriveList>(name); }
  TFileListView& FileList(std::string_view name) override { return Get<TFakeFileList>(name); }

  // The fake of that name and kind, for the test to read or set.
  template <class Fake>
  Fake& Get(std::string_view name) {
    const auto found = controls_.find(std::string(name));
    Fake* fake = found == controls_.end() ? nullptr : dynamic_cast<Fake*>(found->second.get());
    if (fake == nullptr) {
      throw std::logic_error(window_.Name + std::string(" has no such control: ") +
                             std::string(name));
    }
    return *fake;
  }

  bool Visible = false;

 private:
  struct TAnyControl {
    virtual ~TAnyControl() = default;
  };
  template <class Fake>
  struct TControl : TAnyControl, Fake {
    using Fake::Fake;
  };

  const TWindowDescription& window_;
  TJournal& journal_;
  std::map<std::string, std::unique_ptr<TAnyControl>> controls_;
};

// A box as the user saw it.
struct TSeenBox {
  TBoxIcon Icon = TBoxIcon::biInformation;
  std::string Caption;
  std::string Text;
  friend bool operator==(const TSeenBox&, const TSeenBox&) = default;
};

// Message boxes answered by the test: the questions with the answers given in turn, "Nie" when
// none is left.
class TFakeBoxes : public TMessageBoxes {
 public:
  explicit TFakeBoxes(TJournal& journal) : journal_(journal) {}

  void ShowMessage(TBoxIcon icon, std::string_view caption, std::string_view text) override;
  bool AskYesNo(std::string_view caption, std::string_view text) override;

  std::vector<TSeenBox> Seen;
  std::deque<bool> Answers;

 private:
  TJournal& journal_;
};

}  // namespace logwer::testing
