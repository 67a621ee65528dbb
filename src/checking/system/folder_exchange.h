// Two folders swapping their names in one step of the file system.
#pragma once

#include <string>

namespace logwer {

// Swaps the names of two folders in one step of the file system, so that neither name is ever
// missing: how the outputs of a run take the place of the earlier ones. False, with nothing
// done, where the system or the file system cannot (Windows; some network and FUSE file
// systems); the caller then moves them one after the other. Raises EInOutError on any other
// failure.
bool ExchangeFolders(const std::string& first, const std::string& second);

}  // namespace logwer
