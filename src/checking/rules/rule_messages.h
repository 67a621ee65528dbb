// The failure messages of the record rules, in Windows-1250 (\xB3 is the letter l with stroke),
// exactly as the report carries them.
#pragma once

#include <string_view>

namespace logwer::messages {

inline constexpr std::string_view kBadBand = "Nieprawid\xB3owe pasmo:";
inline constexpr std::string_view kBadDate = "Nieprawid\xB3owa data:";
inline constexpr std::string_view kBadTime = "Nieprawid\xB3owa godzina:";
inline constexpr std::string_view kBadSentReport = "Nieprawid\xB3owy raport nadany:";
inline constexpr std::string_view kBadSentGroup = "Nieprawid\xB3owa grupa nadana:";
inline constexpr std::string_view kBadReceivedReport = "Nieprawid\xB3owy raport odebrany:";
inline constexpr std::string_view kBadReceivedGroup = "Nieprawid\xB3owa grupa odebrana:";

}  // namespace logwer::messages
