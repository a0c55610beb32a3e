#pragma once

// Where the earlier rounds end: keeping the score and the game-over screen.

#include "engine/behaviour.h"
#include "legacy/legacy_round.h"
#include "shared/game_state.h"

namespace crosstap {

class World;

/// Where the game-over screen leads.
inline constexpr std::string_view kAfterGameOver = scenesOf(Theme::Pop).title;

/// Ends a prototype round, which offers no continue: keeps its score for the game-over screen and
/// asks for that scene.
void endLegacyRound(World& world, GameState& game, int score);

/// The game-over screen: shows the last earlier round's score on the text named "count", and a
/// press goes on to the pop title.
class GameOverScreen final : public Behaviour {
 public:
  explicit GameOverScreen(GameState& game) : game_(&game) {}
  void start() override;
  void update() override;

 private:
  GameState* game_;
};

}  // namespace crosstap
