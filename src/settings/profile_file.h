// logwer.ini held and edited as the Windows profile functions treat it, so that either program
// reads what the other wrote.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace logwer {

// A Windows profile (INI) file held as bytes, read and written the way the system's profile
// functions (GetPrivateProfileStringA, WritePrivateProfileStringA) treat it, so that a file the
// Windows program wrote reads the same here and a file written here reads the same there.
//
// Reading: a line whose first non-blank byte is '[' and that holds a ']' starts a section named
// by what lies between the '[' and the last ']'; a line holding '=' is a key, named by what
// comes before the first '='; any other line is kept but means nothing. White space at both ends
// of a line, of a section name, of a key name and of a value is dropped, and then one pair of
// matching quotes around the value. Names are compared without regard to the case of their
// letters, those of Windows-1250 beyond ASCII too (as the system folds them where that is its code
// page); the first of a repeated section or key is the one that counts. A NUL byte ends a name or a
// value.
//
// Writing replaces an existing key's value where it stands, adds a missing key after the last
// key line of its section and a missing section at the end, and leaves every other byte of the
// file as it was. New lines end in CR LF.
class TProfileFile {
 public:
  // What a value reads back to at most, in bytes (the program's read buffer holds 2048 with the
  // terminating NUL).
  static constexpr std::size_t kMaxValueLength = 2047;

  TProfileFile() = default;
  explicit TProfileFile(std::string_view bytes);

  // The key's value, or defaultValue when the section or the key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // Writes value as it stands. Names and value must fit on one line (no CR, LF or NUL) and the
  // key must hold no '='; otherwise std::invalid_argument, and the file is left unchanged.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // The whole file as bytes, every line not written to exactly as it was read.
  std::string Bytes() const;

 private:
  enum class TLineKind { lkOther, lkSection, lkKey };
  struct TLine {
    std::string Text;  // without its line end
    std::string End;   // "\r\n", "\n" or "" for a last line without one
    TLineKind Kind = TLineKind::lkOther;
    std::string Name;            // the section's or the key's name as it reads
    std::size_t ValueStart = 0;  // where a key's value begins in Text
  };

  static TLine ParseLine(std::string Text, std::string End);
  // Index of the first line of the first section of that name, or nullopt.
  std::optional<std::size_t> FindSection(std::string_view section) const;
  // Index of the first key line of that name in the section starting at sectionLine, or nullopt.
  std::optional<std::size_t> FindKey(std::size_t sectionLine, std::string_view key) const;
  // The line after the section's last key line (after its header when it has no key).
  std::size_t InsertionPoint(std::size_t sectionLine) const;
  void InsertLine(std::size_t index, std::string text);

  std::vector<TLine> lines_;
};

// True when text can stand on one line of the file: it holds no CR, LF or NUL.
bool FitsOnOneLine(std::string_view text);
// The value that reads back as exactly text: text itself, or text in double quotes when reading
// would otherwise drop its outer white space or quotes. nullopt when no value reads back as text
// (a line break or NUL in it, or more than TProfileFile::kMaxValueLength bytes).
std::optional<std::string> ValueReadingBackAs(std::string_view text);

}  // namespace logwer
