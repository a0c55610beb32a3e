// The diagnostics scene: its counters in one readout, the lights, the video highlight, the
// spinners and the other small behaviours laid out to be seen at work.

#include "scenes/diagnostics_scene.h"

#include <array>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "front/decorations.h"
#include "front/diagnostics.h"
#include "scenes/build_helpers.h"
#include "scenes/services.h"

namespace crosstap {

using namespace build;

namespace {

// Lays out one scene in which small behaviours run side by side while a text shows what their
// counters read. The builder spawns the counters first and keeps references or ids to those it
// needs, then places the lights, the video highlight, the spinners and two buttons. The readout
// comes after them because it is built from those references, and on each update it reads them
// afresh and rewrites its own text. Nothing is copied out of the counters, so they must live as
// long as the readout does.
constexpr Colour kGround = rgb(0x0E1116);
constexpr Colour kInk = rgb(0xE8ECF2);
constexpr Colour kDim = rgb(0xE8ECF2, 0.55F);
constexpr Colour kAccent = rgb(0x39FF88);

/// What the counters of the scene read now, in one quiet text.
class Readout final : public Behaviour {
 public:
  // Pointers that do not own what they point at; the spinners are held by id and looked up in the
  // world on each update. The builder fills this by position, so a change of order here must be
  // made there too.
  struct Sources {
    const zikankeisoku* life;
    const bgm* pitch;
    const ScreenshotButton* shots;
    std::array<ObjectId, 5> spinners;
  };
  explicit Readout(Sources sources) : sources_(sources) {}

  void update() override {
    World& w = world();
    // The total falls back to 0.0 when no duration behaviour is found in the world.
    std::string line = fmt::format("scene {:.1f} s   in all {:.1f} s\n", sources_.life->mTime(),
                                   total() ? total()->durationcount() : 0.0F);
    line += fmt::format("pitch {:.4f}   presses {}   {} fps asked\n", sources_.pitch->PitchF(),
                        sources_.shots->presses(), w.targetFrameRate());
    for (std::size_t i = 0; i < sources_.spinners.size(); ++i) {
      // Adds the three axes into one number, so the same line serves whichever axis a spinner
      // turns on: angles of 0, 90 and 0 read as 90°.
      const glm::vec3 euler = w.at(sources_.spinners[i]).transform.euler;
      line += fmt::format("{}{:.0f}°", i == 0 ? "turns " : "  ", euler.x + euler.y + euler.z);
    }
    // Writes only if the object has a text, so the behaviour does nothing visible on an object
    // without one.
    if (Object& own = self(); own.text) own.text->text = std::move(line);
  }

 private:
  /// The surviving counter: this scene's own copy goes when an earlier one lives on.
  [[nodiscard]] const duration* total() const { return world().findBehaviour<duration>(); }
  Sources sources_;
};

}  // namespace

void buildDiagnostics(World& world, GameState& game) {
  world.background = kGround;
  spawnServices(world, game, Theme::Pop);
  world.spawn({.name = "BGM_syokigamen"}, behaviours(std::make_unique<BGM_syokigamen>()));
  // Added to a spawned object, not passed in a list, because add returns the reference that the
  // readout needs later.
  auto& pitch = world.add<bgm>(world.spawn({.name = "bgm"}));
  world.spawn({.name = "fps"}, behaviours(std::make_unique<fps>()));
  world.spawn({.name = "device"}, behaviours(std::make_unique<device>()));
  world.spawn({.name = "over"}, behaviours(std::make_unique<over>(game)));
  world.spawn({.name = "duration"}, behaviours(std::make_unique<duration>()));
  auto& life = world.add<zikankeisoku>(world.spawn({.name = "zikankeisoku"}));

  const float top = canvasTop(world);
  world.spawn(text("heading", "DIAGNOSTICS", {0, top - 250}, 64, kInk));

  // Light: a disc that glows green, and one that lives a second.
  world.spawn(
      sprite("Emission", {.shape = Shape::Disc, .colour = rgb(0x2A3038)}, {-1.3F, 1.1F, 0}, 1.1F),
      behaviours(std::make_unique<Emission>()));
  world.spawn(sprite("parent", {.shape = Shape::Ring, .colour = kInk, .detail = 0.08F},
                     {1.3F, 1.1F, 0}, 1.1F),
              behaviours(std::make_unique<parent>()));

  // The video highlight: a ripple that leaves, a fading square, a steady ring.
  const glm::vec2 videoAt{0, -60};
  // The three pictures are spawned before the highlight, which takes their ids. It takes them as
  // image10, image11, rt, not in the order they are spawned.
  const ObjectId rt =
      world
          .spawn(image("rt",
                       {.shape = Shape::Ring, .colour = kAccent.withAlpha(0.5F), .detail = 0.01F},
                       videoAt, {120, 120}))
          .id();
  const ObjectId image10 =
      world
          .spawn(image("image10", {.shape = Shape::Square, .colour = kAccent, .detail = 0.2F},
                       videoAt, {150, 150}))
          .id();
  const ObjectId image11 =
      world
          .spawn(image("image11", {.shape = Shape::Ring, .colour = kAccent, .detail = 0.1F},
                       videoAt, {96, 96}))
          .id();
  world.spawn({.name = "video"},
              behaviours(std::make_unique<VideoHighlight>(image10, image11, rt, kAccent)));

  // The five spinners, left to right.
  constexpr std::array<SpinnerRules, 5> kSpinners{kHaguruma, kRotate, kRotatex, kRotatey, kRotatez};
  // Runs parallel to kSpinners: the same index picks the rules, the name and the label, so both
  // arrays must change together.
  constexpr std::array<const char*, 5> kSpinnerNames{"haguruma", "rotate", "rotatex", "rotatey",
                                                     "rotatez"};
  std::array<ObjectId, 5> spinners{};
  for (std::size_t i = 0; i < kSpinners.size(); ++i) {
    // Centres the row on x 0: indices 0 to 4 give -260, -130, 0, 130 and 260, which leaves 66
    // between squares 64 wide.
    const float x = (static_cast<float>(i) - 2) * 130;
    ObjectDef shape =
        image(kSpinnerNames[i],
              {.shape = Shape::Square, .colour = kInk.withAlpha(0.85F), .detail = 0.18F}, {x, -300},
              {64, 64});
    spinners[i] =
        world.spawn(std::move(shape), behaviours(std::make_unique<Spinner>(kSpinners[i]))).id();
    world.spawn(text(std::string(kSpinnerNames[i]) + " label", kSpinnerNames[i], {x, -370}, 22,
                     kDim, FontFace::Regular));
  }

  // The screenshot and the scene loader.
  ObjectDef shot =
      image("scho", {.shape = Shape::Square, .colour = kInk.withAlpha(0.1F), .detail = 0.5F},
            {-170, -520}, {300, 96});
  shot.text = Text{"SCREENSHOT", 30, kInk, FontFace::Bold};
  // The click list starts empty, since the handler needs the behaviour, and that can be added only
  // once the object exists.
  shot.button = Button{{300, 96}, {}};
  Object& shotObject = world.spawn(std::move(shot));
  auto& shots = world.add<ScreenshotButton>(
      shotObject, [&world](std::string_view file) { world.captureScreen(std::string(file)); });
  // Captures the behaviour that `shots` refers to, so the handler still works after this function
  // returns, as long as that behaviour lives.
  shotObject.button->onClick.push_back([&shots] { shots.onClick(); });
  ObjectDef loader =
      image("load", {.shape = Shape::Square, .colour = kInk.withAlpha(0.1F), .detail = 0.5F},
            {170, -520}, {300, 96});
  loader.text = Text{load::kScene, 30, kInk, FontFace::Bold};
  loader.button = Button{{300, 96}, {}};
  Object& loaderObject = world.spawn(std::move(loader));
  auto& loading = world.add<load>(loaderObject);
  loaderObject.button->onClick.push_back([&loading] { loading.loading(); });

  // Starts empty and is filled by the first update.
  world.spawn(
      text("readout", "", {0, 300}, 26, kDim, FontFace::Regular),
      behaviours(std::make_unique<Readout>(Readout::Sources{&life, &pitch, &shots, spinners})));

  // Last, so that it is drawn over everything of this scene.
  world.spawn({.name = "keisoku"}, behaviours(std::make_unique<keisoku>(/*showFPS=*/true)));
}

}  // namespace crosstap
