// The one builder of the cyber, digital and neon play scenes: round, fever, round end and
// services, dressed in the theme's art.

#include "scenes/trio_scenes.h"

#include "fever/fever_ring.h"
#include "round/rules.h"
#include "scenes/build_helpers.h"
#include "scenes/services.h"
#include "services/music_starters.h"
#include "services/sound_effects.h"
#include "shared/names.h"
#include "trio/trio_round.h"

namespace crosstap {

using namespace build;

namespace {

const RoundRules& rulesOf(Theme theme) {
  if (theme == Theme::Cyber) return kCyberRules;
  if (theme == Theme::Digital) return kDigitalRules;
  return kNeonRules;
}

}  // namespace

void buildTrioPlay(World& world, GameState& game, const TrioArt& art) {
  world.background = art.ground;
  spawnServices(world, game, art.theme);

  // The score: large and quiet, near the top, behind the play.
  spawnScore(world, art.score);

  world.spawn({.name = "sound"}, behaviours(std::make_unique<soundeffect>(art.clearSounds)));
  const TrioPieces pieces = art.build(world, game);
  world.spawn({.name = names::kFeverClash},
              behaviours(std::make_unique<feaverclash>(art.theme, game, pieces.ring, "")));

  // The controller first, so a continued round has given its game back before the round end
  // reads the count.
  world.spawn({.name = names::kController},
              behaviours(std::make_unique<Round>(
                  rulesOf(art.theme), game, pieces.round,
                  std::make_unique<TrioRoundTheme>(art.theme, pieces.neonpa, pieces.feverEnd,
                                                   art.feverEndSound))));
  world.spawn({.name = "music"}, behaviours(std::make_unique<bgmmain>(art.theme)));

  ObjectId skip;
  const ObjectId offer = spawnContinueOffer(world, art.offer, skip);
  const ObjectId countdown = spawnCountdown(world, art.offer);
  Object& roundEnd =
      world.spawn({.name = std::string(scenesOf(art.theme).roundEnd)},
                  behaviours(std::make_unique<feaverafter>(roundEndRulesOf(art.theme), game, offer,
                                                           pieces.neonpa, countdown)));
  auto* end = roundEnd.find<feaverafter>();
  world.at(skip).button->onClick.push_back([end] { end->SkipToHyousi(); });
}

}  // namespace crosstap
