#include "ui/date_picker.h"

#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "settings/short_date_format.h"

namespace logwer {

namespace {

constexpr int kLongestDay = 31;
constexpr int kLastMonth = 12;

bool IsSeparator(const QString& text) {
  return text.size() == 1 && text[0].isPrint() && !text[0].isLetterOrNumber() && text[0] != ' ';
}

}  // namespace

TDatePicker::TDatePicker(int currentYear, QWidget* parent)
    : QDateEdit(parent), currentYear_(currentYear) {}

// The Tab key leaves the picker instead of walking its parts.
bool TDatePicker::focusNextPrevChild(bool next) {
  return QWidget::focusNextPrevChild(next);
}

void TDatePicker::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const QString text = event->text();
  if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
    EndPart();
    ChoosePart(currentSectionIndex() + (event->key() == Qt::Key_Right ? 1 : -1));
  } else if (plain && text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
    TypeDigit(text[0].digitValue());
  } else if (plain && IsSeparator(text)) {
    // Ends a part being typed; after a part that was full, the next one is chosen already.
    if (!typed_.isEmpty()) {
      EndPart();
      ChoosePart(currentSectionIndex() + 1);
    }
  } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
             (!text.isEmpty() && text[0].isPrint())) {
    // Nothing else is typed into a date: Qt would take it as a half-written date that differs
    // from the one held.
  } else {
    EndPart();
    QDateEdit::keyPressEvent(event);
  }
  event->accept();
}

void TDatePicker::focusOutEvent(QFocusEvent* event) {
  EndPart();
  typedDay_ = 0;
  QDateEdit::focusOutEvent(event);
}

void TDatePicker::mousePressEvent(QMouseEvent* event) {
  EndPart();
  QDateEdit::mousePressEvent(event);
}

void TDatePicker::TypeDigit(int digit) {
  const int part = currentSectionIndex();
  if (part != typedPart_) {
    typed_.clear();
    typedPart_ = part;
  }
  typed_ += QChar('0' + digit);
  const QDate shown = date();
  bool full = false;
  switch (sectionAt(part)) {
    case DaySection: {
      if (typed_.toInt() > kLongestDay) {
        typed_ = QString::number(digit);
      }
      const int day = typed_.toInt();
      full = typed_.size() == 2 || day * 10 > kLongestDay;
      if (day > 0) {
        typedDay_ = day;
        SetParts(shown.year(), shown.month(), day);
      }
      break;
    }
    case MonthSection: {
      if (typed_.toInt() > kLastMonth) {
        typed_ = QString::number(digit);
      }
      const int month = typed_.toInt();
      full = typed_.size() == 2 || month * 10 > kLastMonth;
      if (month > 0) {
        SetParts(shown.year(), month, typedDay_ != 0 ? typedDay_ : shown.day());
      }
      break;
    }
    case YearSection: {
      const int width = displayFormat().contains(QStringLiteral("yyyy")) ? 4 : 2;
      full = typed_.size() == width;
      if (width == 2) {
        SetParts(FullYear(typed_.toInt()), shown.month(), typedDay_ != 0 ? typedDay_ : shown.day());
      } else if (full) {
        SetParts(typed_.toInt(), shown.month(), typedDay_ != 0 ? typedDay_ : shown.day());
      }
      break;
    }
    default:
      break;
  }
  ChoosePart(part);
  if (full) {
    typed_.clear();
    ChoosePart(part + 1);
  }
}

void TDatePicker::EndPart() {
  if (!typed_.isEmpty() && typed_.size() <= 2 && typedPart_ == currentSectionIndex() &&
      sectionAt(typedPart_) == YearSection) {
    const QDate shown = date();
    SetParts(FullYear(typed_.toInt()), shown.month(), typedDay_ != 0 ? typedDay_ : shown.day());
  }
  typed_.clear();
}

void TDatePicker::ChoosePart(int index) {
  if (index >= 0 && index < sectionCount()) {
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
  }
}

// Within the picker's range, the day no later than the month's last.
void TDatePicker::SetParts(int year, int month, int day) {
  const QDate first(std::clamp(year, minimumDate().year(), maximumDate().year()), month, 1);
  const int part = currentSectionIndex();
  setDate(first.addDays(std::min(day, first.daysInMonth()) - 1));
  setCurrentSectionIndex(part);
}

// The year the settings file reads two digits as.
int TDatePicker::FullYear(int twoDigits) const {
  const std::string text = "1/1/" + std::to_string(twoDigits / 10) + std::to_string(twoDigits % 10);
  return ParseShortDate(text, TShortDateFormat{"m/d/yy", '/'}, currentYear_)->Year;
}

}  // namespace logwer
