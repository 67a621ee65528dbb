#include "ui/control_views.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <algorithm>
#include <climits>

#include "ui/qt_text.h"

namespace logwer {

namespace {

int ToBarValue(std::size_t count) {
  return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

}  // namespace

bool TQtCheckBox::Checked() const {
  return box_.isChecked();
}

void TQtCheckBox::SetChecked(bool checked) {
  box_.setChecked(checked);
}

int TQtRadioGroup::Selected() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->isChecked()) {
      return static_cast<int>(i);
    }
  }
  return kNone;
}

// Clearing every button is what a group of exclusive buttons does not allow by itself.
void TQtRadioGroup::Select(int button) {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setAutoExclusive(false);
    buttons_[i]->setChecked(static_cast<int>(i) == button);
    buttons_[i]->setAutoExclusive(true);
  }
}

std::string TQtEdit::Text() const {
  return ToUtf8(edit_.text());
}

void TQtEdit::SetText(std::string_view text) {
  edit_.setText(FromUtf8(text));
  edit_.setCursorPosition(0);
}

TDate TQtDatePicker::Date() const {
  const QDate date = picker_.date();
  return {date.year(), date.month(), date.day()};
}

void TQtDatePicker::SetDate(const TDate& date) {
  picker_.setDate(QDate(date.Year, date.Month, date.Day));
}

void TQtProgressBar::SetRange(std::size_t maximum) {
  bar_.setRange(0, ToBarValue(maximum));
}

void TQtProgressBar::SetPosition(std::size_t position) {
  bar_.setValue(ToBarValue(position));
}

void TQtProgressBar::Show() {
  bar_.show();
}

void TQtProgressBar::Hide() {
  bar_.hide();
}

}  // namespace logwer
