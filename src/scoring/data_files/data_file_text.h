// A data file read whole, refused when it is no regular file.
#pragma once

#include <string>

namespace logwer {

// The whole content of a data file (cty.dat, MASTER.SCP), as bytes. Raises EInOutError when the
// file cannot be opened or read. Anything but a regular file is refused (error 5), so that a FIFO
// or a device named as a data file cannot stall a run or fill its memory.
std::string ReadDataFile(const std::string& path);

}  // namespace logwer
