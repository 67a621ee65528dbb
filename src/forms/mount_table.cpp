// The lines of /proc/self/mounts split into their fields, with the system's escapes undone.
#include "forms/mount_table.h"

#include <cstddef>

namespace logwer {

namespace {

// A field with its octal escapes (a backslash and three octal digits) turned back into bytes.
std::string Unescaped(std::string_view field) {
  std::string text;
  text.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      int value = 0;
      bool octal = true;
      for (char digit : field.substr(i + 1, 3)) {
        octal = octal && digit >= '0' && digit <= '7';
        value = value * 8 + (digit - '0');
      }
      if (octal && value < 256) {
        text += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    text += field[i];
  }
  return text;
}

// The first three fields of a line, separated by blanks or tabs; fewer when the line holds fewer.
std::vector<std::string_view> LeadingFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (fields.size() < 3) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
      ++i;
    }
    if (i == line.size()) {
      break;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      ++i;
    }
    fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

}  // namespace

std::vector<TMountPoint> ReadMountTable(std::string_view table) {
  std::vector<TMountPoint> mounts;
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    const std::string_view line = table.substr(0, end);
    table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
    const std::vector<std::string_view> fields = LeadingFields(line);
    if (fields.size() == 3) {
      mounts.push_back({Unescaped(fields[0]), Unescaped(fields[1]), Unescaped(fields[2])});
    }
  }
  return mounts;
}

}  // namespace logwer
