#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

// The windows place their controls by absolute position and size, as their designer laid them
// out, and name each after its control so that it can be found.
namespace logwer {

// A font asked for by name, with the system's sans-serif font where that name is not installed.
QFont PixelFont(const QString& family, int pixels);

// Sets up a top-level window: its name and caption, the title-bar buttons it has besides the
// system menu and the close button, a client area of fixed size at its place on the screen, its
// font and the colour it is painted in.
void SetUpForm(QWidget& form, const char* name, const QString& caption, Qt::WindowFlags buttons,
               const QRect& clientArea, int fontPixels, const QColor& background);

template <class Control, class... Args>
Control* PlaceControl(QWidget* parent, const char* name, const QRect& geometry, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);
  control->setObjectName(QString::fromLatin1(name));
  // Set, not inherited: a group box drawn through a style sheet passes no font to its controls.
  control->setFont(parent->font());
  control->setGeometry(geometry);
  return control;
}

// A label as wide and high as its text.
inline QLabel* PlaceLabel(QWidget* parent, const char* name, int x, int y, const QString& text) {
  auto* label = PlaceControl<QLabel>(parent, name, QRect(x, y, 0, 0), text);
  label->adjustSize();
  return label;
}

}  // namespace logwer
