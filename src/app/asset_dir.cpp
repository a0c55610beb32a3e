#include "app/asset_dir.h"

#include <filesystem>

namespace crosstap {

std::string defaultAssetDir() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const auto beside = self.parent_path() / "assets";
    if (std::filesystem::is_directory(beside / "music", error)) return beside.string();
  }
  return CROSSTAP_ASSET_DIR;
}

}  // namespace crosstap
