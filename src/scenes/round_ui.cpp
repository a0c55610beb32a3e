// The continue offer and the countdown a play scene builds, hidden until a game over asks.

#include "scenes/round_ui.h"

#include "scenes/build_helpers.h"
#include "services/continue_offer.h"
#include "shared/names.h"

namespace crosstap {

using namespace build;

// Returns the id of the hidden group and hands back the skip button's id through `roundEndSkip`.
// The accept button is wired here, but skip is left without a click handler: its action belongs to
// the round end, which the caller builds afterwards with the offer's id.
ObjectId spawnContinueOffer(World& world, const OfferLook& look, ObjectId& roundEndSkip) {
  const float top = canvasTop(world);
  ObjectDef group;
  group.name = names::kContinueCanvas;
  group.space = Space::Canvas;
  // The group alone is switched off; the pieces hang from it, so a single object shows or hides
  // the whole offer.
  group.active = false;
  const ObjectId offer = world.spawn(std::move(group)).id();

  auto inOffer = [&](ObjectDef def) {
    def.parent = offer;
    return def;
  };
  // The extra 40 units of height carry the backdrop 20 past the top and 20 past the bottom, so no
  // strip of play shows at the edges.
  world.spawn(inOffer(image("offer backdrop", {.shape = Shape::Square, .colour = look.backdrop},
                            {0, 0}, {760, top * 2 + 40})));
  world.spawn(inOffer(text("offer title", "CONTINUE?", {0, 330}, 84, look.ink)));
  world.spawn(inOffer(text("offer hint", "watch a short video to play on", {0, 250}, 34,
                           look.ink.withAlpha(0.6F), FontFace::Regular)));
  ObjectDef gauge = image("gauge", {.shape = Shape::Ring, .colour = look.gauge, .detail = 0.12F},
                          {0, 0}, {330, 330});
  // The gauge starts empty over a full, fainter ring of the same size. It is spawned before the
  // accept button, whose script needs its id.
  gauge.image->fillAmount = 0;
  const ObjectId gaugeId = world.spawn(inOffer(std::move(gauge))).id();
  world.spawn(inOffer(image(
      "gauge track", {.shape = Shape::Ring, .colour = look.gauge.withAlpha(0.25F), .detail = 0.12F},
      {0, 0}, {330, 330})));

  ObjectDef accept = image("accept",
                           {.shape = Shape::Disc,
                            .colour = look.accent,
                            .rimColour = kWhite.withAlpha(0.9F),
                            .rimWidth = 0.05F},
                           {0, 0}, {250, 250});
  accept.text = Text{"\u25B6", 110, kWhite, FontFace::Bold};
  // The tap area is 10 units wider than the 250-unit disc, so a touch just off the rim still
  // counts.
  accept.button = Button{{260, 260}, {}};
  Object& acceptObject = world.spawn(inOffer(std::move(accept)),
                                     behaviours(std::make_unique<continuecanvas>(gaugeId, true)));
  auto* offerBehaviour = acceptObject.find<continuecanvas>();
  acceptObject.button->onClick.push_back([offerBehaviour] { offerBehaviour->pushrewardad(); });

  ObjectDef skip =
      image("skip", {.shape = Shape::Square, .colour = look.ink.withAlpha(0.07F), .detail = 0.5F},
            {0, -330}, {300, 96});
  skip.text = Text{"No thanks", 40, look.ink.withAlpha(0.75F), FontFace::Bold};
  skip.button = Button{{300, 96}, {}};
  roundEndSkip = world.spawn(inOffer(std::move(skip))).id();
  return offer;
}

// The holder stays active and the number under it starts hidden. The id returned is the number's,
// not the holder's.
ObjectId spawnCountdown(World& world, const OfferLook& look) {
  ObjectDef holder;
  holder.name = names::kCountCanvasHolder;
  holder.space = Space::Canvas;
  const ObjectId holderId = world.spawn(std::move(holder)).id();
  ObjectDef count = text(names::kCountCanvas, "3", {0, 40}, 300, look.count);
  count.parent = holderId;
  count.active = false;
  Object& countObject = world.spawn(std::move(count));
  // Added after the spawn because the script is given the object's own id, which does not exist
  // before then.
  world.add<CountCanvas>(countObject, countObject.id());
  return countObject.id();
}

}  // namespace crosstap
