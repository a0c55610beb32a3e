#pragma once

// The five themes and the scenes of each.

#include <array>
#include <cstdint>
#include <string_view>

namespace crosstap {

enum class Theme : std::uint8_t { Pop, Glass, Cyber, Digital, Neon };

inline constexpr std::array<Theme, 5> kThemes{Theme::Pop, Theme::Glass, Theme::Cyber,
                                              Theme::Digital, Theme::Neon};

/// The scenes of each theme, under the one name that every loader uses.
struct ThemeScenes {
  std::string_view title;
  std::string_view play;
};

constexpr ThemeScenes scenesOf(Theme theme) {
  switch (theme) {
    case Theme::Pop:
      return {"STARTpop", "Main_pop"};
    case Theme::Glass:
      return {"Start_glass", "Main_glass4"};
    case Theme::Cyber:
      return {"start_cyber", "Main_cyber3"};
    case Theme::Digital:
      return {"start_digital", "Main_digital3"};
    case Theme::Neon:
      return {"Start_neon", "Main_neon"};
  }
  return {};
}

constexpr std::size_t indexOf(Theme theme) { return static_cast<std::size_t>(theme); }

}  // namespace crosstap
