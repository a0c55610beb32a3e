#pragma once

// A folder of a test's own in the temporary directory, removed with all it holds when the folder
// goes out of scope: at the end of the test, whether it passed, failed or threw, or at the end of
// the test program for one held in a static.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace crosstap::testing {

class TempFolder {
 public:
  /// A fresh folder named `stem` and six random letters; throws when none can be made.
  explicit TempFolder(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary folder " + pattern);
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::string str() const { return path_.string(); }
  [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace crosstap::testing
