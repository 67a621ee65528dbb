#include "ui/form_controls.h"

#include <QPalette>

namespace logwer {

QFont PixelFont(const QString& family, int pixels) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

void SetUpForm(QWidget& form, const char* name, const QString& caption, Qt::WindowFlags buttons,
               const QRect& clientArea, int fontPixels, const QColor& background) {
  form.setObjectName(QString::fromLatin1(name));
  form.setWindowTitle(caption);
  form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | buttons);
  form.setGeometry(clientArea);
  form.setFixedSize(clientArea.size());
  form.setFont(PixelFont(QStringLiteral("MS Sans Serif"), fontPixels));
  QPalette colours = form.palette();
  colours.setColor(QPalette::Window, background);
  form.setPalette(colours);
}

}  // namespace logwer
