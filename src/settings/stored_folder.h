// The chosen folder as the settings file holds it ("Parametry"/"Katalog"), and back.
#pragma once

#include <optional>
#include <string>

namespace logwer {

// The value that stands for folder in the file; nullopt when the file's bytes cannot name it.
// - On Linux: the path's own bytes.
// - On Windows: the path in the ANSI code page, as the profile functions of the system read and
//   write the file. A path with a character the code page lacks is stored by the system's short
//   (8.3) form of its names where that one has none (the folder must exist); a look-alike in its
//   place would name another folder.
std::optional<std::string> StoredFolderText(const std::string& folder);

// The folder a stored value names, as the program holds paths (on Windows UTF-8, the short names
// of a stored path made long again when the folder still exists).
std::string FolderFromStoredText(const std::string& text);

}  // namespace logwer
