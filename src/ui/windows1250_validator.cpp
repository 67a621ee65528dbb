// A typed text accepted only when Windows-1250 holds every character of it.
#include "ui/windows1250_validator.h"

#include "forms/windows1250_text.h"
#include "ui/qt_text.h"

namespace logwer {

QValidator::State TWindows1250Validator::validate(QString& input, int& /*position*/) const {
  return FitsWindows1250(ToUtf8(input)) ? Acceptable : Invalid;
}

}  // namespace logwer
