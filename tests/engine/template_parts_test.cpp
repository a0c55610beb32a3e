// A template's parts: copied with each copy under their own names, kept at their offsets as
// the copy moves, and gone with it.

#include <gtest/gtest.h>

#include "support/bare_world.h"

namespace crosstap::testing {
namespace {

TEST(TemplateParts, AreCopiedWithTheCopyFollowItAndGoWithIt) {
  BareWorld bare;
  World& w = bare.world;
  Template half;
  half.def.name = "half";
  Template glow;
  glow.def.name = "glow";
  glow.def.transform.position = {0, 0.5F, 0};
  Template dust;
  dust.def.name = "dust";
  dust.def.transform.position = {0.25F, 0, 0};
  // The tree is built from the inside out, since push_back stores a copy and later changes to dust
  // or glow would not reach it.
  glow.children.push_back(dust);
  half.children.push_back(glow);
  const Template& t = w.addTemplate(half);

  Object& first = w.instantiate(t, {1, 2, 3});
  Object& second = w.instantiate(t, {-1, 0, 0});
  Object* part = w.findChild(first, "glow");
  ASSERT_NE(part, nullptr);
  Object* deeper = w.findChild(*part, "dust");
  ASSERT_NE(deeper, nullptr);
  // Parts are placed by instantiate itself, before any frame: {1, 2, 3} plus {0, 0.5, 0}.
  EXPECT_EQ(part->transform.position, (glm::vec3{1, 2.5F, 3}));
  EXPECT_EQ(w.findChild(second, "glow")->transform.position, (glm::vec3{-1, 0.5F, 0}));

  first.transform.position = {4, 4, 3};
  bare.run();
  EXPECT_EQ(part->transform.position, (glm::vec3{4, 4.5F, 3}));
  // Offsets add up through both levels: 4 + 0.25, 4 + 0.5 and 3.
  EXPECT_EQ(deeper->transform.position, (glm::vec3{4.25F, 4.5F, 3}));

  // The ids are taken while the parts still exist, because the pointers may not be used once the
  // frame has removed them.
  const ObjectId partId = part->id();
  const ObjectId deeperId = deeper->id();
  w.destroy(first.id());
  bare.run();
  EXPECT_EQ(w.get(partId), nullptr);
  EXPECT_EQ(w.get(deeperId), nullptr);
  EXPECT_NE(w.findChild(second, "glow"), nullptr);
}

}  // namespace
}  // namespace crosstap::testing
