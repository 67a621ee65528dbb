// The contest date picker in Qt, keyed as the picker the windows were laid out for.
#pragma once

#include <QDateEdit>
#include <QString>

namespace logwer {

// The contest date picker, keyed as the system's date picker the windows were laid out for: one
// stop of the Tab key, Left and Right move between day, month and year, Up and Down step the part
// chosen, and digits fill it. Each digit typed sets the date at once, so that the date held is
// always the date shown; a part is left for the next when it is full, or when no further digit
// could make a value it takes (a day of 4 or more, a month of 2 or more), or at a separator. A day
// that the month lacks is its last day, and the day typed comes back when the month or year typed
// after it has it.
class TDatePicker : public QDateEdit {
 public:
  // currentYear places a year typed with two digits, as the settings file reads one back.
  TDatePicker(int currentYear, QWidget* parent);

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void TypeDigit(int digit);
  // The part being typed ends: a year of one or two digits in a four-digit part is placed.
  void EndPart();
  void ChoosePart(int index);
  void SetParts(int year, int month, int day);
  int FullYear(int twoDigits) const;

  int currentYear_;
  QString typed_;  // the digits typed into the part being typed
  int typedPart_ = -1;
  int typedDay_ = 0;  // the day last typed, while the picker keeps the focus
};

}  // namespace logwer
