#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and replacements for the settings file. Failures raise std::system_error
// carrying the system's error code.
namespace logwer {

// The file's bytes; nullopt when there is no file at path.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Makes the file at path hold exactly bytes, so that at every moment it holds either the old
// bytes or the new ones: the new bytes go to a fresh file in the same folder, flushed to the
// disk, which is then renamed over the old one, keeping its permissions. A link is followed, and
// its target replaced. Only where the folder refuses new files but the file may be written is
// the file rewritten in place, and put back as it was when that fails. A file made read-only (on
// POSIX, without its owner's write permission) is refused. On any failure the old file stays as
// it was and no temporary file is left behind.
void ReplaceWholeFile(const std::string& path, std::string_view bytes);

}  // namespace logwer
