#pragma once

// A bare world for engine tests: silent sound, a save in memory, no advertising, and a clock
// that moves only when the test runs frames.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/world.h"

namespace crosstap::testing {

inline constexpr float kFrame = 1.0F / 60.0F;

/// A sound of the game's assets as the bare world's sound service finds it, from the root of
/// the file system.
inline std::string assetSound(const char* file) {
  return std::string(CROSSTAP_SOURCE_DIR "/assets/sounds/").substr(1) + file;
}

class QuietLinks final : public LinkOpener {
 public:
  void open(const std::string& /*url*/) override {}
};

struct BareWorld {
  explicit BareWorld(std::uint64_t seed = 7) : random(seed) { audio.recordStarts(true); }

  /// Runs frames of 1/60 s; a press goes to the first of them.
  void run(int frames = 1, std::optional<Press> press = std::nullopt) {
    for (int i = 0; i < frames; ++i) world.step(kFrame, i == 0 ? press : std::nullopt);
  }

  Random random;
  MemoryStore store;
  Prefs prefs{store};
  SilentAudio silent;
  AudioService audio{silent, ""};
  QuietLinks links;
  World world{Services{&random, &prefs, &audio, DeviceInfo{}, &links, nullptr}, Camera{540, 960}};
};

}  // namespace crosstap::testing
