#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "shared/theme.h"

namespace crosstap {

class World;

/// A theme's sound service's own name and volumes.
struct SoundServiceRules {
  Theme theme;
  const char* name;  // the class, object and tag name, and the text of its error
  float bgmVolume;
  float seVolume;
};

inline constexpr std::array<SoundServiceRules, 5> kSoundServices{{
    {Theme::Pop, "SoundManager", 0.6F, 1.2F},
    {Theme::Glass, "SoundManagerglass", 0.8F, 1.0F},
    {Theme::Cyber, "SoundManagercyber", 0.4F, 1.0F},
    {Theme::Digital, "SoundManagerdigital", 0.5F, 1.0F},
    {Theme::Neon, "SoundManagerneon", 0.4F, 1.0F},
}};

constexpr const SoundServiceRules& soundServiceOf(Theme theme) {
  return kSoundServices[indexOf(theme)];
}

/// Which effect clip of the pop service a title screen plays.
enum class TitleEffect : std::uint8_t { LockBreak = 0, Button = 2, GiftBox = 3 };

/// A theme's sound service (`SoundManager` and its copies): one looping music source and
/// sixteen effect sources, kept over scene loads; a later copy removes itself.
class SoundManager final : public Behaviour {
 public:
  static constexpr std::size_t kEffectSources = 16;

  /// `bgm` holds the title music at 0 and the play music at 1; `se` the effect clips.
  SoundManager(Theme theme, std::vector<std::string> bgm, std::vector<std::string> se)
      : rules_(&soundServiceOf(theme)), bgmNames_(std::move(bgm)), seNames_(std::move(se)) {}

  /// The live service of a theme, or nullptr after logging "<name> Instance Error".
  static SoundManager* Instance(World& world, Theme theme);

  void awake() override;
  void update() override;

  void PlayBGM(int index);
  void StopBGM();
  void PlaySE(int index);
  void pause() { BGMsource_.pause(); }
  void unpause() { BGMsource_.resume(); }

  [[nodiscard]] Theme theme() const { return rules_->theme; }
  [[nodiscard]] bool musicPlaying() const { return BGMsource_.isPlaying(); }
  /// The music clip set on the source, -1 for none.
  [[nodiscard]] int bgmIndex() const { return bgmIndex_; }

 private:
  const SoundServiceRules* rules_;
  std::vector<std::string> bgmNames_;
  std::vector<std::string> seNames_;
  std::vector<ClipId> BGM_;
  std::vector<ClipId> SE_;
  AudioSource BGMsource_;
  std::array<AudioSource, kEffectSources> SEsources_;
  int bgmIndex_ = -1;
};

}  // namespace crosstap
