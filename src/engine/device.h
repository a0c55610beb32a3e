#pragma once

// Device facts the game reads (platform, language, model, network) and the link opener for
// store and review pages.

#include <string>
#include <string_view>

namespace crosstap {

enum class Platform : std::uint8_t { Android, Ios, Desktop };

/// Facts about the device that the game reads.
struct DeviceInfo {
  Platform platform = Platform::Desktop;
  std::string language = "en";  // a language code such as ja, en, zh-Hans, zh-Hant, ru, ko
  std::string model = "Desktop";
  bool networkReachable = true;
};

/// Whether a device model names a tablet: one with "iPad" in it, as written. A tablet's titles
/// take their tablet layout and its halves are a tenth smaller.
[[nodiscard]] inline bool isTabletModel(std::string_view model) {
  return model.find("iPad") != std::string_view::npos;
}

/// Opens a link in the system's browser or store.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

}  // namespace crosstap
