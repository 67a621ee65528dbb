// The text of the error box, the same on every front end and on the command line.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// The text an error box shows for an exception's message: a full stop is appended when the
// message is not empty and its last byte sorts after "." (so "I/O error 32" gains one, while
// "Brak katalogu!" and "Done." stay as they are).
std::string ErrorBoxText(std::string_view message);

}  // namespace logwer
