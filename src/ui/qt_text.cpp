// The conversions between the logic's UTF-8 and Windows-1250 and Qt's strings.
#include "ui/qt_text.h"

#include "checking/text/cp1250.h"

namespace logwer {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

QString FromCp1250(std::string_view text) {
  return FromUtf8(cp1250::ToUtf8(text));
}

}  // namespace logwer
