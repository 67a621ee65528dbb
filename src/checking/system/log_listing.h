// The logs of a folder, named and ordered as the folder window shows them and a run walks them.
#pragma once

#include <string>
#include <vector>

namespace logwer {

// The logs of a folder as the folder window lists them and a run walks them: the bare names of
// the folder's regular files (a link to one counts) that end in .cbr or .log in any letter case,
// names beginning with "." left out, sorted by the locale's collation with letter case ignored
// and ties in byte order. Raises EInOutError when the folder cannot be read.
std::vector<std::string> ListLogFiles(const std::string& folder);

// The logs of a contest's results: those ListLogFiles lists, and beside them the EDI and ADIF
// logs (.edi, .adi, .adif in any letter case), in the same order. The folder check never reads
// the others.
std::vector<std::string> ListContestLogFiles(const std::string& folder);

}  // namespace logwer
