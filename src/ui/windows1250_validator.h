// A Qt validator for the fields whose text is kept in Windows-1250.
#pragma once

#include <QValidator>

namespace logwer {

// Refuses, as it is typed or pasted, a text with a character Windows-1250 lacks: the field's text
// is kept in that code page, where the character would silently become "?".
class TWindows1250Validator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override;
};

}  // namespace logwer
