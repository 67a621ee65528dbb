// The profile file's lines: sections and keys found, values trimmed and unquoted, and lines
// replaced or added without disturbing the others.
#include "settings/profile_file.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "checking/text/cp1250.h"

namespace logwer {

namespace {

// The white space the profile functions drop: the ASCII white-space characters and Ctrl-Z, the
// end-of-file mark old editors leave behind.
bool IsProfileSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

bool IsQuote(char c) {
  return c == '"' || c == '\'';
}

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsProfileSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsProfileSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The profile functions handle names and values as C strings.
std::string_view CutAtNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](char x, char y) { return cp1250::FoldCase(x) == cp1250::FoldCase(y); });
}

}  // namespace

TProfileFile::TProfileFile(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t lineFeed = bytes.find('\n');
    if (lineFeed == std::string_view::npos) {
      lines_.push_back(ParseLine(std::string(bytes), ""));
      break;
    }
    std::string_view text = bytes.substr(0, lineFeed);
    const bool crLf = !text.empty() && text.back() == '\r';
    if (crLf) {
      text.remove_suffix(1);
    }
    lines_.push_back(ParseLine(std::string(text), crLf ? "\r\n" : "\n"));
    bytes.remove_prefix(lineFeed + 1);
  }
}

TProfileFile::TLine TProfileFile::ParseLine(std::string text, std::string end) {
  TLine line;
  line.Text = std::move(text);
  line.End = std::move(end);
  const std::string_view content = TrimSpace(line.Text);
  if (content.empty() || content.front() == ';') {
    return line;
  }
  if (content.front() == '[') {
    const std::size_t close = content.rfind(']');
    if (close != std::string_view::npos) {
      line.Kind = TLineKind::lkSection;
      line.Name = TrimSpace(CutAtNul(content.substr(1, close - 1)));
      return line;
    }
  }
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) {
    return line;
  }
  line.Kind = TLineKind::lkKey;
  line.Name = TrimSpace(CutAtNul(content.substr(0, equals)));
  const std::string_view value = TrimSpace(content.substr(equals + 1));
  line.ValueStart =
      value.empty() ? line.Text.size() : static_cast<std::size_t>(value.data() - line.Text.data());
  return line;
}

std::optional<std::size_t> TProfileFile::FindSection(std::string_view section) const {
  if (section.empty()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].Kind == TLineKind::lkSection && EqualsIgnoringCase(lines_[i].Name, section)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> TProfileFile::FindKey(std::size_t sectionLine,
                                                 std::string_view key) const {
  if (key.empty()) {
    return std::nullopt;
  }
  for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
    if (lines_[i].Kind == TLineKind::lkSection) {
      break;
    }
    if (lines_[i].Kind == TLineKind::lkKey && EqualsIgnoringCase(lines_[i].Name, key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::size_t TProfileFile::InsertionPoint(std::size_t sectionLine) const {
  std::size_t lastKey = sectionLine;
  for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
    if (lines_[i].Kind == TLineKind::lkSection) {
      break;
    }
    if (lines_[i].Kind == TLineKind::lkKey) {
      lastKey = i;
    }
  }
  return lastKey + 1;
}

void TProfileFile::InsertLine(std::size_t index, std::string text) {
  // Only the file's last line can lack a line end; a line placed after it needs one there.
  if (index > 0 && lines_[index - 1].End.empty()) {
    lines_[index - 1].End = "\r\n";
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                ParseLine(std::move(text), "\r\n"));
}

std::string TProfileFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
  const auto sectionLine = FindSection(TrimSpace(section));
  if (!sectionLine) {
    return std::string(defaultValue);
  }
  const auto keyLine = FindKey(*sectionLine, TrimSpace(key));
  if (!keyLine) {
    return std::string(defaultValue);
  }
  const TLine& line = lines_[*keyLine];
  std::string_view value = CutAtNul(TrimSpace(std::string_view(line.Text).substr(line.ValueStart)));
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, kMaxValueLength));
}

void TProfileFile::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
  section = TrimSpace(section);
  key = TrimSpace(key);
  if (section.empty() || key.empty() || !FitsOnOneLine(section) || !FitsOnOneLine(key) ||
      !FitsOnOneLine(value) || key.find('=') != std::string_view::npos) {
    throw std::invalid_argument("a profile entry must fit on one line");
  }
  std::string entry(key);
  entry.append("=").append(value);
  const auto sectionLine = FindSection(section);
  if (!sectionLine) {
    std::string header("[");
    header.append(section).append("]");
    InsertLine(lines_.size(), header);
    InsertLine(lines_.size(), entry);
    return;
  }
  const auto keyLine = FindKey(*sectionLine, key);
  if (!keyLine) {
    InsertLine(InsertionPoint(*sectionLine), entry);
    return;
  }
  // Keep the line as the file had it up to its value: indentation, the key's spelling, blanks.
  TLine& line = lines_[*keyLine];
  line.Text.replace(line.ValueStart, std::string::npos, value);
}

std::string TProfileFile::Bytes() const {
  std::string bytes;
  for (const TLine& line : lines_) {
    bytes += line.Text;
    bytes += line.End;
  }
  return bytes;
}

bool FitsOnOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::optional<std::string> ValueReadingBackAs(std::string_view text) {
  if (!FitsOnOneLine(text) || text.size() > TProfileFile::kMaxValueLength) {
    return std::nullopt;
  }
  const bool readingWouldChangeIt =
      !text.empty() && (IsProfileSpace(text.front()) || IsProfileSpace(text.back()) ||
                        (text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front()));
  if (readingWouldChangeIt) {
    std::string quoted("\"");
    quoted.append(text).append("\"");
    return quoted;
  }
  return std::string(text);
}

}  // namespace logwer
