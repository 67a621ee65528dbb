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

// A fresh, empty folder under the system's temporary directory, removed with all it holds when
// the object goes. Files are written and read as raw bytes; any failure raises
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
        path_ = candidate.string();
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Creates or replaces the file name with exactly these bytes; returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      throw std::runtime_error("cannot write " + path);
    }
    return path;
  }

  std::string Read(std::string_view name) const {
    const std::string path = PathOf(name);
    std::ifstream in(path, std::ios::binary);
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
    if (!std::filesystem::create_directory(path)) {  // raises filesystem_error on other failures
      throw std::runtime_error(path + " exists already");
    }
    return path;
  }

 private:
  std::string path_;
};

}  // namespace logwer::testing
