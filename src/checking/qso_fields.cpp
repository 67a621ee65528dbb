#include "checking/qso_fields.h"

#include "checking/byte_text.h"

namespace logwer {

bool IsQsoRecord(std::string_view line) {
  return line.substr(0, 3) == "QSO";
}

TQsoFields::TQsoFields(std::string_view recordLine)
    : remainder_(Trim(DeleteFirst(recordLine, 4))) {}

std::string_view TQsoFields::PeekField() const {
  const auto p = static_cast<long long>(Pos(" ", remainder_));
  return p == 0 ? std::string_view{} : Trim(CopyFirst(remainder_, p));
}

void TQsoFields::SkipField() {
  const auto p = static_cast<long long>(Pos(" ", remainder_));
  remainder_ = Trim(DeleteFirst(remainder_, p));
}

std::string_view TQsoFields::PeekLastField() const {
  return Pos(" ", remainder_) != 0 ? PeekField() : Trim(remainder_);
}

}  // namespace logwer
