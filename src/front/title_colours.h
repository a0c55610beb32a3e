#pragma once

// A title's tint: one colour walking round the hues, and what it colours.

#include "engine/colour.h"
#include "engine/handle.h"

namespace crosstap {

class World;
class Object;
struct TitleRules;

/// A title's tint: one colour that turns round the hues a step a frame, and the buttons,
/// pictures and glows it colours.
class TitleColours {
 public:
  explicit TitleColours(const TitleRules& rules) : rules_(&rules) {}

  /// Starts at red (`phase` 1), blue (2) or green (3), the other channels at the theme's low.
  void begin(int phase);
  /// One frame's step round the hues: blue up, red down, green up, blue down, red up, green
  /// down, each turning where it reaches full or the theme's floor.
  void step();
  /// Tints the theme buttons, the star, the background picture and the triangles; the emblem
  /// only when `withEmblem`; glass's ball glows in the colour when `glassBall` is given.
  void tint(World& world, bool withEmblem, Object* glassBall) const;
  /// The glow (`glow` and its core) takes the colour and fades over each particle's life;
  /// digital and neon's drifting shapes run through it too.
  void tintParticles(World& world, ObjectId glow, ObjectId core) const;

  [[nodiscard]] Colour colour() const { return colour_; }

 private:
  void tintElement(World& world, const char* name, float alpha) const;

  const TitleRules* rules_;
  Colour colour_{1, 0, 0, 1};
  int phase_ = 1;
};

}  // namespace crosstap
