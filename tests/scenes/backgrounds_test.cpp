// The neon and digital backgrounds in their real scenes: half a second after a clear they take
// the colour of the cleared slot as their own theme's ball scripts hold it, whatever the other
// theme's hold.

#include <optional>

#include <gtest/gtest.h>

#include "support/play.h"
#include "trioballs/background.h"

namespace crosstap::testing {
namespace {

TEST(SceneBackgrounds, EachTakesTheClearedSlotsColourOfItsOwnTheme) {
  const std::pair<const char*, Theme> cases[] = {{"Main_neon", Theme::Neon},
                                                 {"Main_digital3", Theme::Digital}};
  for (const auto& [scene, theme] : cases) {
    Play play(scene);
    const Theme other = theme == Theme::Neon ? Theme::Digital : Theme::Neon;
    for (Slot slot : kSlots) play.state().ballSlot(other, slot).colour = kWhite;
    std::optional<Slot> cleared;
    const int before = play.rounds().count;
    ASSERT_TRUE(play.runUntil([&] {
      if (play.rounds().count > before) return true;
      cleared = play.anyOverlap();
      if (cleared) play.tapHalf(*cleared);
      return false;
    })) << scene;
    ASSERT_TRUE(cleared.has_value());
    play.step(31);
    const Colour colour = play.state().ballSlot(theme, *cleared).colour.withAlpha(1);
    ASSERT_NE(colour, kWhite);
    const auto& changer = play.world().behaviourOn<haikeichange>(haikeichange::kObjectName);
    EXPECT_EQ(changer.colour(), colour) << scene;
    const Object& back = play.world().byName("neonback");
    EXPECT_EQ(back.particles->colorAnimation->at(2), colour) << scene;
    EXPECT_EQ(play.world().faults(), 0) << scene;
  }
}

}  // namespace
}  // namespace crosstap::testing
