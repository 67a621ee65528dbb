// The picker's keys: digits filling a part, the arrows, the separators, and one Tab stop.
#include "ui/date_picker.h"

#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "settings/short_date_format.h"

namespace logwer {

namespace {

constexpr int kLongestDay = 31;
constexpr int kLastMonth = 12;

// Whatever the format's separator, as the user may type any between the parts.
bool IsSeparator(const QString& text) {
  return text.size() == 1 && text[0].isPrint() && !text[0].isLetterOrNumber();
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
  } else {
    EndPart();
    QDateEdit::keyPressEvent(event);
    return;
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
  const int day = typedDay_ != 0 ? typedDay_ : shown.day();
  bool full = false;
  // A day or month: a digit that would make too large a value begins the part again, and the
  // part is full when no digit could follow.
  const auto typedUpTo = [&](int largest) {
    if (typed_.toInt() > largest) {
      typed_ = QString::number(digit);
    }
    const int value = typed_.toInt();
    full = typed_.size() == 2 || value * 10 > largest;
    return value;
  };
  switch (sectionAt(part)) {
    case DaySection:
      if (const int typedDay = typedUpTo(kLongestDay); typedDay > 0) {
        typedDay_ = typedDay;
        SetParts(shown.year(), shown.month(), typedDay);
      }
      break;
    case MonthSection:
      if (const int month = typedUpTo(kLastMonth); month > 0) {
        SetParts(shown.year(), month, day);
      }
      break;
    case YearSection: {
      const int width = displayFormat().contains(QStringLiteral("yyyy")) ? 4 : 2;
      full = typed_.size() == width;
      if (width == 2) {
        SetParts(FullYear(typed_.toInt()), shown.month(), day);
      } else if (full) {
        SetParts(typed_.toInt(), shown.month(), day);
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
