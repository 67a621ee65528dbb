// The filter's size, from the keys it is to hold.
#include "scoring/tables/hash_filter.h"

namespace logwer {

THashFilter::THashFilter(std::size_t keys) {
  // About a hundred bits for each key keeps false hits near one in a hundred.
  std::size_t words = 1;
  while (words * 64 < keys * 100) {
    words *= 2;
  }
  bits_.assign(words, 0);
  mask_ = words - 1;
}

}  // namespace logwer
