// The call a log's file name gives, for the EDI and ADIF logs that name no station of their own.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// The call a file is named after: the name up to its first '.', '_', '-' or blank, upper-cased,
// when that is a call sign ("sp9xyz_144.edi" gives SP9XYZ); empty when it is none.
std::string CallOfFileName(std::string_view fileName);

}  // namespace logwer
