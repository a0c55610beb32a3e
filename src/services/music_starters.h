#pragma once

// The music starters of each theme: title music in the title scene, play music in the play
// scene.

#include "engine/behaviour.h"
#include "shared/game_state.h"

namespace crosstap {

/// Title-scene music starter (`bgmpop`, `bgm_glassstart` ... of each theme): stops the title
/// music of any other theme that is still on and plays its own theme's title music.
class bgmstart final : public Behaviour {
 public:
  bgmstart(Theme theme, GameState& game) : theme_(theme), game_(&game) {}
  void start() override;

 private:
  Theme theme_;
  GameState* game_;
};

/// Play-scene music starter (`popmain`, `glassmain`, `bgm_cybermain`, `digitalmain`,
/// `neonmain`): plays the theme's play music; glass, cyber and digital also count the starts of
/// their round, which their title screens read for the review prompt.
class bgmmain final : public Behaviour {
 public:
  explicit bgmmain(Theme theme) : theme_(theme) {}
  void start() override;

 private:
  Theme theme_;
};

}  // namespace crosstap
