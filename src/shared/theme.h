#pragma once

// The five themes, the scenes of each and the object of its play scene that ends a round.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace crosstap {

enum class Theme : std::uint8_t { Pop, Glass, Cyber, Digital, Neon };

inline constexpr std::array<Theme, 5> kThemes{Theme::Pop, Theme::Glass, Theme::Cyber,
                                              Theme::Digital, Theme::Neon};

constexpr std::size_t indexOf(Theme theme) { return static_cast<std::size_t>(theme); }

/// A theme's scenes under the one name that every loader uses, and the object in its play scene
/// that ends a round, through which the continue offer and the video return to the title.
struct ThemeScenes {
  std::string_view title;
  std::string_view play;
  std::string_view roundEnd;
};

/// The themes' scenes, in the order of `Theme`.
inline constexpr std::array<ThemeScenes, 5> kThemeScenes{{
    {.title = "STARTpop", .play = "Main_pop", .roundEnd = "feaverafter"},
    {.title = "Start_glass", .play = "Main_glass4", .roundEnd = "Demo"},
    {.title = "start_cyber", .play = "Main_cyber3", .roundEnd = "feaverafterneon"},
    {.title = "start_digital", .play = "Main_digital3", .roundEnd = "feaverafterneon"},
    {.title = "Start_neon", .play = "Main_neon", .roundEnd = "feaverafterneon"},
}};

constexpr const ThemeScenes& scenesOf(Theme theme) { return kThemeScenes.at(indexOf(theme)); }

/// The theme whose play scene this is; none for any other scene.
constexpr std::optional<Theme> themeOfPlayScene(std::string_view scene) {
  for (Theme theme : kThemes) {
    if (scenesOf(theme).play == scene) return theme;
  }
  return std::nullopt;
}

}  // namespace crosstap
