// Finding the asset folder: beside the program, in the share folder it was installed with, or
// the source tree's own.

#include "app/asset_dir.h"

#include <filesystem>

namespace crosstap {

std::string defaultAssetDir() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Beside the program, as in a build folder; or in the share folder it was installed with.
    for (const auto& place : {self.parent_path() / "assets",
                              self.parent_path().parent_path() / "share" / "crosstap" / "assets"}) {
      if (std::filesystem::is_directory(place / "music", error)) return place.string();
    }
  }
  return CROSSTAP_ASSET_DIR;
}

}  // namespace crosstap
