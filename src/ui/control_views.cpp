// The Qt views of the controls: check boxes, radio groups that keep one Tab stop, fields, the
// date picker and the progress bar, as the windows' logic sees them.
#include "ui/control_views.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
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

TQtRadioGroup::TQtRadioGroup(std::vector<QRadioButton*> buttons) : buttons_(std::move(buttons)) {
  for (QRadioButton* button : buttons_) {
    connect(button, &QRadioButton::toggled, this, [this] { KeepTabStopOnSelected(); });
    button->installEventFilter(this);
  }
  KeepTabStopOnSelected();
}

// Qt gives the stop to a button as it takes the focus, even one the user only pressed and did not
// select; as the focus leaves, the stop goes back to the selected button.
bool TQtRadioGroup::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    KeepTabStopOnSelected();
  }
  return false;
}

void TQtRadioGroup::KeepTabStopOnSelected() {
  const int stop = std::max(Selected(), 0);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFocusPolicy(static_cast<int>(i) == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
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

// Qt draws a range of 0 to 0 as a moving busy indicator, as if a run were still going; one step
// at position 0 draws the same empty bar, standing still.
void TQtProgressBar::SetRange(std::size_t maximum) {
  maximum_ = maximum;
  position_ = 0;
  drawn_ = 0;
  bar_.setRange(0, std::max(ToBarValue(maximum), 1));
}

void TQtProgressBar::SetPosition(std::size_t position) {
  position_ = position;
  const std::size_t moved = position > drawn_ ? position - drawn_ : drawn_ - position;
  const auto pixels = static_cast<std::size_t>(std::max(bar_.width(), 1));
  if (moved * pixels >= maximum_ || position == 0 || position >= maximum_) {
    bar_.setValue(ToBarValue(position));
    drawn_ = position;
  }
}

void TQtProgressBar::Show() {
  bar_.show();
}

void TQtProgressBar::Hide() {
  bar_.setValue(ToBarValue(position_));
  drawn_ = position_;
  bar_.hide();
}

}  // namespace logwer
