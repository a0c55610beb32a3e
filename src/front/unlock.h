#pragma once

// Which themes are open: the release keys, what a title reads of them, where it sends the player
// on to, and the caption under each lock.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/prefs.h"
#include "shared/theme.h"

namespace crosstap {

/// The stored release flag of a theme that can be locked: "glassrelease" and the like.
const char* releaseKey(Theme theme);

/// What a title reads of the stored keys when it starts: the release flags, the game count and
/// the best score. The checks use these values, never fresh reads.
struct UnlockState {
  std::array<int, kThemes.size()> release{};  // pop's is always 1
  int playcount = 0;
  int bestscore = 0;

  static UnlockState read(const Prefs& prefs);
  /// Whether the theme's milestone holds: glass after the first game, neon at a best of 80,
  /// cyber at 120, digital after fifty games. Pop needs none.
  [[nodiscard]] bool milestone(Theme theme) const;
  /// Reached its milestone and not yet released.
  [[nodiscard]] bool pending(Theme theme) const;
  [[nodiscard]] int releaseOf(Theme theme) const { return release[indexOf(theme)]; }
};

/// The other themes a title sends the player on to, in the order it tests them: before its
/// first frame (its own theme open) and after its lock has broken.
std::vector<Theme> redirectsBeforeStart(Theme title);
std::vector<Theme> redirectsAfterLock(Theme title);

/// The caption under a theme's lock, naming its milestone in the device's language.
std::string_view unlockCaption(Theme theme, std::string_view language);

}  // namespace crosstap
