#include "ui/box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace logwer::testing {

TBoxAnswerer::TBoxAnswerer(std::vector<TAnswer> answers)
    : answers_(answers.begin(), answers.end()) {
  // A box runs its own event loop, which runs this timer until the box is answered.
  connect(&timer_, &QTimer::timeout, this, &TBoxAnswerer::AnswerOpenBox);
  timer_.start(0);
}

QStringList TBoxAnswerer::Texts() const {
  QStringList texts;
  for (const TSeenBox& box : seen_) {
    texts << box.Text;
  }
  return texts;
}

void TBoxAnswerer::AnswerOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) {
    return;
  }
  TSeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, box->windowModality()};
  for (QAbstractButton* button : box->buttons()) {
    seen.Buttons << button->text();
  }
  seen_.push_back(seen);

  TAnswer answer = TAnswer::Click(seen.Buttons.value(0));
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  if (answer.Key != 0) {
    QTest::keyClick(box, static_cast<Qt::Key>(answer.Key));
    return;
  }
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == answer.Button) {
      button->click();
      return;
    }
  }
  // An answer the box does not offer: fail loudly rather than leave the box open.
  qFatal("no button %s in the box \"%s\"", qPrintable(answer.Button), qPrintable(seen.Text));
}

}  // namespace logwer::testing
