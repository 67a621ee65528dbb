#include "ui/qt_text.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include "checking/cp1250.h"

namespace logwer {

namespace {

QByteArray Bytes(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString FromCp1250(std::string_view text) {
  return QString::fromStdString(cp1250::ToUtf8(text));
}

std::string ToCp1250(const QString& text) {
  return cp1250::FromUtf8(text.toStdString());
}

QString FromFileName(std::string_view name) {
  return QFile::decodeName(Bytes(name));
}

QString MessageText(std::string_view message) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(Bytes(message));
  return utf8.hasError() ? FromCp1250(message) : text;
}

}  // namespace logwer
