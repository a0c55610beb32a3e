#pragma once

// The way back to a theme's title, which the continue offer and the video reach through the
// play scene's round-end object.

#include <string_view>

namespace crosstap {

class World;

/// The way back to a theme's title that the continue offer and the video take, found on the
/// play scene's round-end object.
class TitleReturn {
 public:
  virtual ~TitleReturn() = default;
  virtual void ToHyousi() = 0;
  virtual void SkipToHyousi() = 0;
};

/// Calls the title return of the active play scene, if it is one.
void returnToTitle(World& world);

}  // namespace crosstap
