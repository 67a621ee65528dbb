// Whole-file reads and replacements for the settings file. Failures raise std::system_error
// carrying the system's error code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace logwer {

// The most a file read whole may hold: far beyond any settings file Logwer writes (under a
// kilobyte) or anyone edits by hand, and little enough that reading it costs little memory.
inline constexpr std::size_t kMaxWholeFileSize = 64 * 1024;

// The file's bytes; nullopt when there is no file at path. Anything but a regular file (a FIFO, a
// device, a folder) and a file of more than kMaxWholeFileSize bytes are refused, without waiting
// for a FIFO's writer and without reading more than that.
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
