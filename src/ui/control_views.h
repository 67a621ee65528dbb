// The views of the windows' logic over Qt's own widgets.
#pragma once

#include <QObject>
#include <vector>

#include "forms/form_view.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace logwer {

class TQtCheckBox : public TCheckBoxView {
 public:
  explicit TQtCheckBox(QCheckBox& box) : box_(box) {}
  bool Checked() const override;
  void SetChecked(bool checked) override;

 private:
  QCheckBox& box_;
};

// The group is one stop of the Tab key, on its selected button (the first when none is), as the
// system the windows were laid out for has it: Tab then Space must not change the selection.
// Qt would stop on whichever button last had the focus, or on the first.
class TQtRadioGroup : public QObject, public TRadioGroupView {
 public:
  explicit TQtRadioGroup(std::vector<QRadioButton*> buttons);
  int Selected() const override;
  void Select(int button) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void KeepTabStopOnSelected();

  std::vector<QRadioButton*> buttons_;
};

class TQtEdit : public TEditView {
 public:
  explicit TQtEdit(QLineEdit& edit) : edit_(edit) {}
  std::string Text() const override;
  void SetText(std::string_view text) override;

 private:
  QLineEdit& edit_;
};

class TQtDatePicker : public TDatePickerView {
 public:
  explicit TQtDatePicker(QDateEdit& picker) : picker_(picker) {}
  TDate Date() const override;
  void SetDate(const TDate& date) override;

 private:
  QDateEdit& picker_;
};

// A run sets the position once for every log, many thousands of times; Qt's bar works out its
// picture and its accessible value each time, which would cost the run more than reading the logs.
// So a position is handed to the bar only when it moves the bar by a pixel or more, or ends the
// range; the bar gets the last position before it hides.
class TQtProgressBar : public TProgressBarView {
 public:
  explicit TQtProgressBar(QProgressBar& bar) : bar_(bar) {}
  void SetRange(std::size_t maximum) override;
  void SetPosition(std::size_t position) override;
  void Show() override;
  void Hide() override;

 private:
  QProgressBar& bar_;
  std::size_t maximum_ = 0;
  std::size_t position_ = 0;  // the last position set
  std::size_t drawn_ = 0;     // the last position the bar was given
};

}  // namespace logwer
