// The files of the results' folder as the admin pages serve them. The name a browser asks for is
// only looked up among the names the folder lists, so that no request can name a path.
#pragma once

#include <optional>
#include <string>

namespace logwer {

struct TResultsFile {
  std::string Bytes;
  std::string ContentType;
};

// The file name of the results' folder, when the folder holds a regular file of that name.
std::optional<TResultsFile> ReadResultsFile(const std::string& folder, const std::string& name);

}  // namespace logwer
