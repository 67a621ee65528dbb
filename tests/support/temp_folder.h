#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace logwer::testing {

// A path as the program holds it (UTF-8 on Windows, the file system's bytes on Linux) for the
// standard library, which would read a narrow path on Windows in the ANSI code page.
inline std::filesystem::path FileSystemPath(std::string_view path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// The standard library's path as the program holds paths.
inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

// A fresh, empty folder under the system's temporary directory, removed with all it holds when
// the object goes. Paths are the program's own (UTF-8 on Windows), so that names beyond the ANSI
// code page can be made. Files are written and read as raw bytes; any failure raises
// std::runtime_error, so a fixture that could not be set up never passes for a test.
class TTempFolder {
 public:
  TTempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::filesystem::path candidate = base / ("logwer-test-" + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        path_ = PathText(candidate);
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FileSystemPath(path_), ignored);
  }

  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Creates or replaces the file name with exactly these bytes; returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::string path = PathOf(name);
    std::ofstream out(FileSystemPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      throw std::runtime_error("cannot write " + path);
    }
    return path;
  }

  std::string Read(std::string_view name) const {
    const std::string path = PathOf(name);
    std::ifstream in(FileSystemPath(path), std::ios::binary);
    if (!in) {
      throw std::runtime_error("cannot open " + path);
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      throw std::runtime_error("cannot read " + path);
    }
    return bytes;
  }

  // Creates the subfolder name; returns its path.
  std::string MakeFolder(std::string_view name) const {
    const std::string path = PathOf(name);
    // raises filesystem_error on other failures
    if (!std::filesystem::create_directory(FileSystemPath(path))) {
      throw std::runtime_error(path + " exists already");
    }
    return path;
  }

 private:
  std::string path_;
};

}  // namespace logwer::testing
