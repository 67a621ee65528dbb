// Which list of entities a contest counts as countries.
#pragma once

#include <cstdint>

namespace logwer {

// Which entities count as countries: those of DXCC and of the WAE list (as CQ's and DARC's
// contests count them, the default), or those of DXCC alone, where a WAE entity is part of the
// DXCC entity around it (Sicily is Italy, Shetland Scotland).
enum class TCountryList : std::uint8_t { kDxccAndWae, kDxcc };

}  // namespace logwer
