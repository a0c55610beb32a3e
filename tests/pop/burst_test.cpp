// Pop's confetti as the player sees it in the pop play scene: a hit burst where the pair was
// cleared and a sweep burst from both halves of a swept pair, eight pieces each way in the slot's
// colour, fading by frames at the pace of the moment until they are gone.

#include <map>
#include <set>

#include "fever/sweep_burst.h"
#include "pop/hit_burst.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

enum class Kind : std::uint8_t { Hit, Sweep };

/// A stretch of frames in one fever state.
struct Stretch {
  FeverState fever;
  int frames;
};

struct BurstCase {
  const char* label;
  Kind kind;
  std::vector<Stretch> fever;  // the last stretch lasts until the burst is gone
  int life;                    // frames from the burst to the frame its pieces go
};

/// Opacity lost a frame, by kind and fever state: the hit burst stands still in the fever intro
/// and hurries in the run; the sweep burst keeps one pace.
float fadeOf(Kind kind, FeverState fever) {
  if (kind == Kind::Sweep) return 0.02F;
  switch (fever) {
    case FeverState::Normal:
      return 0.01F;
    case FeverState::Run:
      return 0.03F;
    default:
      return 0;
  }
}

/// A frame's move of the piece thrown towards compass point `k` (0 north, clockwise): 0.05 on
/// the axes, two thirds of that on each axis of a diagonal.
glm::vec2 stepOf(int k) {
  constexpr float s = 0.05F;
  constexpr float d = s / 3 * 2;
  const glm::vec2 steps[] = {{0, s}, {d, d}, {s, 0}, {d, -d}, {0, -s}, {-d, -d}, {-s, 0}, {-d, d}};
  return steps[k];
}

struct Piece {
  ObjectId id;
  int direction;
  glm::vec3 start;
};

/// The pop play scene with its controller switched off, so nothing but the burst moves.
struct StillBoard {
  StillBoard() {
    play.step();
    play.world().setActive(play.world().byName(names::kController).id(), false);
    play.step();
    play.game().audio().takeStarted();
  }

  /// Pieces made since `before`, by their template's number.
  std::vector<Piece> piecesAfter(const std::set<std::uint64_t>& before, const std::string& prefix) {
    std::vector<Piece> pieces;
    play.world().forEach([&](const Object& o) {
      if (before.contains(o.serial()) || !o.name.starts_with(prefix)) return;
      const int number = std::stoi(o.name.substr(prefix.size()));
      pieces.push_back({o.id(), number - 1, o.transform.position});
    });
    return pieces;
  }
  std::set<std::uint64_t> everything() {
    std::set<std::uint64_t> ids;
    play.world().forEach([&](const Object& o) { ids.insert(o.serial()); });
    return ids;
  }

  Play play;
};

TEST(PopBursts, FadeMoveAndLastByTheFeverStateOfEachFrame) {
  const BurstCase cases[] = {
      {"hit in normal play", Kind::Hit, {{FeverState::Normal, 0}}, 101},
      {"hit in the fever run", Kind::Hit, {{FeverState::Run, 0}}, 34},
      {"hit held by the fever intro",
       Kind::Hit,
       {{FeverState::Intro, 40}, {FeverState::Normal, 0}},
       141},
      {"hit caught by a fever",
       Kind::Hit,
       {{FeverState::Normal, 10}, {FeverState::Intro, 20}, {FeverState::Run, 0}},
       61},
      {"hit outliving the run", Kind::Hit, {{FeverState::Run, 10}, {FeverState::Normal, 0}}, 81},
      {"sweep in normal play", Kind::Sweep, {{FeverState::Normal, 0}}, 51},
      {"sweep through the fever intro", Kind::Sweep, {{FeverState::Intro, 0}}, 51},
      {"sweep in the run", Kind::Sweep, {{FeverState::Run, 10}, {FeverState::Normal, 0}}, 51},
  };
  const Slot slot{4};
  const Colour colour{0.9F, 0.3F, 0.6F, 1};
  // Where each kind reads its start: the slot's tap, the run's clear point, the swept halves.
  const glm::vec3 tap{-1.2F, 2.1F, 0};
  const glm::vec3 runClear{0.8F, -1.5F, 0};
  const glm::vec3 horizontal{1.5F, 3.0F, 0.5F};
  const glm::vec3 vertical{-0.5F, -2.0F, 0.5F};

  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.label);
    StillBoard board;
    Play& play = board.play;
    RoundState& pop = play.pop();
    BallSlot& memory = play.state().ballSlot(Theme::Pop, slot);
    auto feverAt = [&](int frame) {  // frame 0 is the moment of the burst
      int end = 0;
      for (const Stretch& s : c.fever) {
        end += s.frames;
        if (frame < end || s.frames == 0) return s.fever;
      }
      return c.fever.back().fever;
    };
    memory.colour = colour;
    memory.aTapPoint = tap;
    pop.aTapPoint = runClear;
    play.state().roundEnd(Theme::Pop).posfea[slot] = {horizontal, vertical};
    pop.feaver = feverAt(0);

    const auto before = board.everything();
    const std::string prefix = c.kind == Kind::Hit ? "clashno" : "sweepno";
    if (c.kind == Kind::Hit) {
      play.world().behaviourOn<ballclash>(names::clash(slot)).balleight();
    } else {
      play.world().behaviourOn<feaver1clash>(names::clash(slot)).balleight();
    }
    const std::vector<Piece> pieces = board.piecesAfter(before, prefix);

    // Eight pieces from each start point, on the same side as everything in front of the play.
    ASSERT_EQ(pieces.size(), c.kind == Kind::Hit ? 8U : 16U);
    const float size = play.world().camera().screenBottomRight().x / 12;
    glm::vec3 from = pop.feaver == FeverState::Run ? runClear : tap;
    std::vector<glm::vec3> starts{from};
    if (c.kind == Kind::Sweep) starts = {horizontal, vertical};
    std::map<std::pair<int, int>, int> thrown;  // (start, direction) -> pieces
    for (const Piece& piece : pieces) {
      int start = -1;
      for (std::size_t i = 0; i < starts.size(); ++i) {
        if (piece.start == glm::vec3(starts[i].x, starts[i].y, 1)) start = static_cast<int>(i);
      }
      EXPECT_GE(start, 0) << "a piece from (" << piece.start.x << ", " << piece.start.y << ", "
                          << piece.start.z << ")";
      ++thrown[{start, piece.direction}];
      EXPECT_EQ(play.world().at(piece.id).transform.scale, glm::vec3(size, size, size));
    }
    EXPECT_EQ(thrown.size(), pieces.size()) << "one piece each way from each start";
    play.step();
    EXPECT_EQ(play.game().audio().takeStarted(), std::vector<std::string>{"sounds/pop_burst.ogg"});

    // Frame by frame: the fade of the moment, the colour of the burst's start, the step of each
    // piece's direction; the slot's colour is redrawn meanwhile and the burst keeps its own.
    memory.colour = {0.1F, 0.8F, 0.2F, 1};
    float alpha = 1 - fadeOf(c.kind, feverAt(0));
    int frame = 1;
    for (;; ++frame) {
      const Object* first = play.world().get(pieces[0].id);
      if (first == nullptr) break;
      ASSERT_LE(frame, 400) << "the burst never ends";
      for (const Piece& piece : pieces) {
        const Object& o = play.world().at(piece.id);
        const Colour seen = o.sprite->colour;
        ASSERT_EQ(seen, colour.withAlpha(alpha)) << "frame " << frame;
        const glm::vec2 moved = stepOf(piece.direction) * static_cast<float>(frame);
        ASSERT_NEAR(o.transform.position.x, piece.start.x + moved.x, 1e-4F) << "frame " << frame;
        ASSERT_NEAR(o.transform.position.y, piece.start.y + moved.y, 1e-4F) << "frame " << frame;
        ASSERT_EQ(o.transform.position.z, 1);
      }
      pop.feaver = feverAt(frame);
      alpha -= fadeOf(c.kind, pop.feaver);
      play.step();
    }
    EXPECT_EQ(frame, c.life);
    for (const Piece& piece : pieces) EXPECT_EQ(play.world().get(piece.id), nullptr);
    EXPECT_EQ(play.world().faults(), 0);
  }
}

TEST(PopBursts, ClearedPairBurstsWhereThePlayerPressed) {
  Play play;
  ASSERT_TRUE(play.runUntil([&] { return play.overlapping(Slot{1}); }));
  play.step(2);
  // A press off the half's centre, still on it.
  const glm::vec3 at = play.half(Slot{1})->transform.position + glm::vec3{0.1F, -0.1F, 0};
  play.pressWorld({at.x, at.y});
  std::set<std::uint64_t> before;
  play.world().forEach([&](const Object& o) { before.insert(o.serial()); });
  play.step();
  ASSERT_EQ(play.pop().count, 1);
  int pieces = 0;
  play.world().forEach([&](const Object& o) {
    if (before.contains(o.serial()) || !o.name.starts_with("clashno")) return;
    ++pieces;
    EXPECT_NEAR(o.transform.position.x, at.x, 0.06F);
    EXPECT_NEAR(o.transform.position.y, at.y, 0.06F);
    EXPECT_EQ(o.sprite->colour.r, play.state().ballSlot(Theme::Pop, Slot{1}).colour.r);
  });
  EXPECT_EQ(pieces, 8);
}

}  // namespace
}  // namespace crosstap::testing
