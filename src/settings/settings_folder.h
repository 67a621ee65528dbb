// The user's own settings folder made when it is missing, private to the user.
#pragma once

#include <string>

namespace logwer {

// Creates folder and the folders on the way to it that do not exist yet, each private to the
// user; those that exist are left as they are. Raises std::system_error with the system's error
// code.
void MakePrivateFolders(const std::string& folder);

}  // namespace logwer
