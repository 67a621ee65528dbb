// Paths between the program and Windows' wide functions. The program holds a path as UTF-8 (a
// lone surrogate of a name kept, see checking/text/utf16_text.h); every call of the system takes
// it as UTF-16, so that any name the file system holds can be listed, opened and written,
// whatever the ANSI code page, and a path of any length.
#pragma once

#include <string>
#include <string_view>

namespace logwer {

// The path as the wide functions take it. One too long for the system's ordinary paths (from
// MAX_PATH - 12 characters on, the limit of a new folder's) is made absolute and given the
// prefix that lifts the limit: \\?\C:\... or \\?\UNC\server\share\.... Raises EInOutError 123
// (a bad name) for a NUL, which would cut the path short, and for bytes that are no UTF-8.
std::wstring WidePath(std::string_view path);

// A name (or a path) in UTF-16 as it stands, for a function that takes it as no path: a sort
// key's, a comparison's. Raises EInOutError 123 as WidePath does.
std::wstring WideName(std::string_view name);

// The path made absolute as the system spells it: from the current directory, "." and ".."
// resolved, "/" turned into "\\" (no prefix added). Raises EInOutError with the system's code.
std::string FullPath(std::string_view path);

// A path or a name the system gave, as the program holds it.
std::string PathFromWide(std::wstring_view wide);

}  // namespace logwer
