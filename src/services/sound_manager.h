#pragma once

// A theme's sound service: its music, effect and voice sources and their volumes, kept over
// scene loads.

#include <array>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "shared/theme.h"

namespace crosstap {

class World;

/// The volumes a sound service hands its sources every frame, and their mute.
struct SoundVolume {
  float BGM = 1;
  float Voice = 1;
  float SE = 1;
  bool Mute = false;
};

/// A theme's sound service's own name and the volumes it starts with.
struct SoundServiceRules {
  Theme theme;
  const char* name;  // the class, object and tag name, and the text of its error
  SoundVolume volume;
};

inline constexpr std::array<SoundServiceRules, 5> kSoundServices{{
    {Theme::Pop, "SoundManager", {.BGM = 0.6F, .Voice = 1.0F, .SE = 1.2F}},
    {Theme::Glass, "SoundManagerglass", {.BGM = 0.8F, .Voice = 1.0F, .SE = 1.0F}},
    {Theme::Cyber, "SoundManagercyber", {.BGM = 0.4F, .Voice = 1.0F, .SE = 1.0F}},
    {Theme::Digital, "SoundManagerdigital", {.BGM = 0.5F, .Voice = 1.0F, .SE = 1.0F}},
    {Theme::Neon, "SoundManagerneon", {.BGM = 0.4F, .Voice = 1.0F, .SE = 1.0F}},
}};

constexpr const SoundServiceRules& soundServiceOf(Theme theme) {
  return kSoundServices[indexOf(theme)];
}

/// Which effect clip of the pop service a title screen plays.
enum class TitleEffect : std::uint8_t { LockBreak = 0, Button = 2, GiftBox = 3 };

/// A theme's sound service (`SoundManager` and its copies): one looping music source, sixteen
/// effect sources and sixteen voice sources, kept over scene loads; a later copy removes itself.
class SoundManager final : public Behaviour {
 public:
  static constexpr std::size_t kEffectSources = 16;
  static constexpr std::size_t kVoiceSources = 16;

  /// `bgm` holds the title music at 0 and the play music at 1; `se` the effect clips and
  /// `voice` the voice clips.
  SoundManager(Theme theme, std::vector<std::string> bgm, std::vector<std::string> se,
               std::vector<std::string> voice = {})
      : rules_(&soundServiceOf(theme)),
        volume_(rules_->volume),
        bgmNames_(std::move(bgm)),
        seNames_(std::move(se)),
        voiceNames_(std::move(voice)) {}

  /// The live service of a theme, or nullptr after logging "<name> Instance Error".
  static SoundManager* Instance(World& world, Theme theme);

  void awake() override;
  /// Hands the volume record to every source: mute first, then the three volumes.
  void update() override;

  void PlayBGM(int index);
  void StopBGM();
  void PlaySE(int index);
  void StopSE();
  void PlayVoice(int index);
  void StopVoice();
  void pause() { BGMsource_.pause(); }
  void unpause() { BGMsource_.resume(); }

  /// The volume record, which every frame hands on to the sources.
  [[nodiscard]] SoundVolume& volume() { return volume_; }
  [[nodiscard]] Theme theme() const { return rules_->theme; }
  [[nodiscard]] bool musicPlaying() const { return BGMsource_.isPlaying(); }
  /// The music clip set on the source, -1 for none.
  [[nodiscard]] int bgmIndex() const { return bgmIndex_; }
  /// How many effect sources, and how many voice sources, are playing now.
  [[nodiscard]] int effectsPlaying() const { return playing(SEsources_); }
  [[nodiscard]] int voicesPlaying() const { return playing(VoiceSources_); }

 private:
  using Sources = std::array<AudioSource, kEffectSources>;
  static_assert(kVoiceSources == kEffectSources, "effects and voices share one kind of bank");

  /// Plays clip `index` of `clips` on the first idle source of `sources`; dropped when all play.
  void playOnIdle(Sources& sources, const std::vector<ClipId>& clips, int index, float volume);
  static void stopAll(Sources& sources);
  static int playing(const Sources& sources);

  const SoundServiceRules* rules_;
  SoundVolume volume_;
  std::vector<std::string> bgmNames_;
  std::vector<std::string> seNames_;
  std::vector<std::string> voiceNames_;
  std::vector<ClipId> BGM_;
  std::vector<ClipId> SE_;
  std::vector<ClipId> Voice_;
  AudioSource BGMsource_;
  Sources SEsources_;
  Sources VoiceSources_;
  int bgmIndex_ = -1;
};

}  // namespace crosstap
