// Ending an earlier round, and the game-over screen that shows its score and leads to the pop
// title.

#include "legacy/game_over.h"

#include <string>

#include "engine/world.h"
#include "shared/names.h"

namespace crosstap {

void endLegacyRound(World& world, GameState& game, int score) {
  game.legacy.lastScore = score;
  world.loadScene(kGameOverScene);
}

void GameOverScreen::start() {
  Object& scoreText = world().byName(names::kScoreObject);
  if (scoreText.text) scoreText.text->text = std::to_string(game_->legacy.lastScore);
}

void GameOverScreen::update() {
  if (world().pointer().primaryPressed) world().loadScene(std::string(kAfterGameOver));
}

}  // namespace crosstap
