// The reading of a call's parts: the suffixes that name no place, the call areas, and the part
// that stands for the station's place.
#include "scoring/countries/call_form.h"

#include <algorithm>
#include <array>

namespace logwer {

namespace {

// Parts after the call that say how or with what it works, not where.
constexpr std::array<std::string_view, 8> kPlacelessParts = {"P", "M", "QRP", "QRPP",
                                                             "B", "A", "E",   "J"};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Numbers of more than one digit (F6GPT/33, a French department; G0GDA/70, an anniversary) say
// nothing a country file knows either.
bool IsPlaceless(std::string_view part) {
  return std::find(kPlacelessParts.begin(), kPlacelessParts.end(), part) != kPlacelessParts.end() ||
         (part.size() > 1 && std::all_of(part.begin(), part.end(), IsDigit));
}

bool IsMobileAtNoPlace(std::string_view part) {
  return part == "MM" || part == "AM";
}

bool IsAreaDigit(std::string_view part) {
  return part.size() == 1 && IsDigit(part.front());
}

// SP9XYZ and 4U1ITU read as calls; DL, KH6 and SP9 as places.
bool ReadsAsCall(std::string_view part) {
  return std::any_of(part.begin(), part.end(), IsDigit) && !IsDigit(part.back());
}

std::string_view PlaceOf(std::string_view first, std::string_view second) {
  if (ReadsAsCall(first) != ReadsAsCall(second)) {
    return ReadsAsCall(first) ? second : first;
  }
  return second.size() < first.size() ? second : first;
}

std::string WithCallArea(std::string_view call, char digit) {
  const std::size_t last = call.find_last_of("0123456789");
  if (last == std::string_view::npos) {
    return std::string(call);
  }
  std::size_t first = last;
  while (first > 0 && IsDigit(call[first - 1])) {
    --first;
  }
  std::string moved(call.substr(0, first));
  moved += digit;
  moved += call.substr(last + 1);
  return moved;
}

TCallForm AtNoPlace() {
  TCallForm form;
  form.NamesAPlace = false;
  return form;
}

void AppendPart(std::string& call, std::string_view part) {
  if (!call.empty()) {
    call += '/';
  }
  call += part;
}

}  // namespace

TCallForm ReadCallForm(std::string_view call) {
  TCallForm form;
  std::array<std::string_view, 2> places;
  std::size_t placeCount = 0;
  char areaDigit = 0;
  std::string_view rest = call;
  for (bool first = true;; first = false) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || (!first && IsMobileAtNoPlace(part))) {
      return AtNoPlace();
    }
    if (!first && IsAreaDigit(part)) {
      if (areaDigit != 0) {
        return AtNoPlace();
      }
      areaDigit = part.front();
      AppendPart(form.WholeCall, part);
    } else if (first || !IsPlaceless(part)) {
      if (placeCount == places.size()) {
        return AtNoPlace();
      }
      places[placeCount++] = part;
      AppendPart(form.WholeCall, part);
    }
    if (slash == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(slash + 1);
  }
  if (placeCount == 1) {
    form.PrefixSource =
        areaDigit != 0 ? WithCallArea(places[0], areaDigit) : std::string(places[0]);
  } else {
    form.PrefixSource = PlaceOf(places[0], places[1]);
  }
  return form;
}

}  // namespace logwer
