// The password of `logwer-robot --hash-password`, read from standard input: asked for twice,
// without echo, on a terminal; the first line otherwise, so that scripts can pipe it in.
#pragma once

#include <string>

namespace logwer {

// Raises std::runtime_error when no password comes, or the two typed differ.
std::string ReadNewPassword();

}  // namespace logwer
