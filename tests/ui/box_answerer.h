#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <vector>

namespace logwer::testing {

// A message box as the user saw it.
struct TSeenBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
  Qt::WindowModality Modality = Qt::NonModal;
};

// How to answer a box: click the button with this text, or press this key in the box.
struct TAnswer {
  QString Button;
  int Key = 0;

  static TAnswer Click(const QString& button) { return {button, 0}; }
  static TAnswer Press(int key) { return {QString(), key}; }
};

// Answers every message box that opens while it lives, so that no test ever waits on one: the
// given answers in turn, then a click on each box's first button. It records every box.
class TBoxAnswerer : public QObject {
 public:
  explicit TBoxAnswerer(std::vector<TAnswer> answers = {});

  const std::vector<TSeenBox>& Seen() const { return seen_; }
  // The texts of the boxes seen, in order.
  QStringList Texts() const;

 private:
  void AnswerOpenBox();

  QTimer timer_;
  std::deque<TAnswer> answers_;
  std::vector<TSeenBox> seen_;
};

}  // namespace logwer::testing
