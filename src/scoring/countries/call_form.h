// How a call's slashes are read for its place: which part says where the station is, so that
// DL/SP9XYZ counts for Germany and SP9XYZ/P for Poland.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// What the slashes of a call sign say about where the station is, read as contest logs write
// calls and as cty.dat expects them to be read. A call may be listed whole in cty.dat ("=CALL");
// otherwise the longest listed prefix of one of its parts places it:
//
// - SP9XYZ: the call itself.
// - SP9XYZ/P, /M, /QRP, /QRPP, /B (a beacon), /A, /E, /J, and numbers of two digits or more
//   (F6GPT/33, G0GDA/70): these parts name no place and go; the rest is read as if they had not
//   been written (SP9XYZ/P as SP9XYZ, DL/SP9XYZ/P as DL/SP9XYZ).
// - SP9XYZ/MM and SP9XYZ/AM: maritime and aeronautical mobile, at no place at all. Only a part
//   after the first counts: MM/DL1ABC is a German station in Scotland.
// - DL/SP9XYZ, SP9XYZ/DL, DL1/SP9XYZ: the part that reads as a place (letters alone, or ending
//   in a digit) rather than as a call (a digit followed by letters) places the station; when both
//   read alike, the shorter one, and when they are as long, the first.
// - K1ABC/4: one digit changes the call area, as in US and Canadian practice: K1ABC/4 is read as
//   K4ABC, 9M6XX/2 as 9M2XX (West Malaysia). The digits replaced are the last run of digits of the
//   call; a call without a digit keeps its place. A digit beside a place part (DL/SP9XYZ/1) adds
//   nothing to it.
// - Anything else names no place: an empty part (SP9XYZ/, /P), two call-area digits, more than
//   two parts that name places (DL/SP9XYZ/OE); and the table places no call whose place part
//   begins with no listed prefix (VP2/AA7V: VP2E, VP2M and VP2V are listed, VP2 is not), for
//   the call's own prefix would say where it is not.
struct TCallForm {
  // False when the call is at no place: maritime or aeronautical mobile, or not readable.
  bool NamesAPlace = true;
  // The call without the parts that name no place (SP9XYZ for SP9XYZ/P), as cty.dat may list it
  // whole.
  std::string WholeCall;
  // The text whose longest listed prefix places the call.
  std::string PrefixSource;
};

TCallForm ReadCallForm(std::string_view call);

}  // namespace logwer
