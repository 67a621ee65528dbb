// The swap of two folders' names on Windows, which has none.
#include "checking/system/folder_exchange.h"

namespace logwer {

// Windows renames one name at a time.
bool ExchangeFolders(const std::string&, const std::string&) {
  return false;
}

}  // namespace logwer
