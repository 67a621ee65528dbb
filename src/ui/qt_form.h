// A window in Qt built from its description, and the view its logic sees.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/form_view.h"
#include "forms/program_environment.h"
#include "forms/window_description.h"

namespace logwer {

// A window built from its description with Qt's widgets, each named after its control so that
// it can be found, placed by absolute position and size as its designer laid it out. It is the
// view its logic sees: the controls by name, and the window itself.
class TQtForm : public QWidget, public TFormView {
  Q_OBJECT

 public:
  TQtForm(const TWindowDescription& description, const TProgramEnvironment& environment);
  ~TQtForm() override;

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
  // The widget of the control of that name, as the Qt class it was created as.
  template <class Widget>
  Widget& Control(std::string_view name) const {
    auto* widget = qobject_cast<Widget*>(WidgetNamed(name));
    if (widget == nullptr) {
      throw std::logic_error(std::string(name) + " is another kind of control");
    }
    return *widget;
  }
  // Calls handler, through RunHandler, when the button of that name is pressed.
  void OnClick(std::string_view button, std::function<void()> handler);

 private:
  QWidget* WidgetNamed(std::string_view name) const;
  QWidget* CreateControl(const TControlDescription& control, QWidget* parent,
                         const TProgramEnvironment& environment);
  template <class View>
  View& Find(const std::map<std::string, std::unique_ptr<View>, std::less<>>& views,
             std::string_view name) const;

  const TWindowDescription& description_;
  std::map<std::string, QWidget*, std::less<>> widgets_;
  std::map<std::string, std::unique_ptr<TCheckBoxView>, std::less<>> checkBoxes_;
  std::map<std::string, std::unique_ptr<TRadioGroupView>, std::less<>> radioGroups_;
  std::map<std::string, std::unique_ptr<TEditView>, std::less<>> edits_;
  std::map<std::string, std::unique_ptr<TDatePickerView>, std::less<>> datePickers_;
  std::map<std::string, std::unique_ptr<TProgressBarView>, std::less<>> progressBars_;
};

}  // namespace logwer
