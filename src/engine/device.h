#pragma once

// Device facts the game reads (platform, language, model, network) and the link opener for
// store and review pages.

#include <string>

namespace crosstap {

enum class Platform : std::uint8_t { Android, Ios, Desktop };

/// Facts about the device that the game reads.
struct DeviceInfo {
  Platform platform = Platform::Desktop;
  std::string language = "en";  // a language code such as ja, en, zh-Hans, zh-Hant, ru, ko
  std::string model = "Desktop";
  bool networkReachable = true;
};

/// Opens a link in the system's browser or store.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

}  // namespace crosstap
