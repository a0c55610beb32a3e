// The benchmark: one measured run a process, so each one's memory and launch are its own, and a
// line of JSON at the end of it.
//
//   crosstap-bench --floor [--frames N]
//       an offscreen window that only clears and presents: what any frame costs at the least
//   crosstap-bench --scene NAME [--seconds S] [--seed N] [--trace FILE]
//       the real game from that play scene, drawn every frame, on 60 fps steps of game time,
//       with a perfect player who taps every overlapping pair and catches every fever pair;
//       --trace FILE writes a line of CSV a frame: its times, draw calls, shapes, meshes and how
//       many screens' worth of pixels its shapes cover
//
// A frame is timed whole: the game's step, its draw list, the draw, the present and a wait until
// the GPU is done. The player's own looking about is not timed.

#include <GLES3/gl3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "app/startup.h"
#include "platform/window.h"
#include "shared/names.h"
#include "shared/theme.h"

namespace {

using crosstap::Game;
using crosstap::Object;
using crosstap::Slot;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kStep = 1.0 / 60.0;

double msSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

/// Seconds from this process's start to now, from the kernel's own record of the start; it
/// counts the loading of the program and its libraries, which a clock read in main would miss.
double secondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; the fields after it are plain numbers.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  // starttime is field 22 of the line; the first one after the name is field 3.
  for (int i = 3; i < 22; ++i) fields >> field;
  unsigned long long startTicks = 0;
  fields >> startTicks;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
         static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The most memory this process ever had resident, in MB.
double peakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

/// p50, p99 and the worst of a series of milliseconds, nearest-rank.
json spread(std::vector<double> values) {
  if (values.empty()) return {{"p50", nullptr}, {"p99", nullptr}, {"max", nullptr}};
  std::sort(values.begin(), values.end());
  auto rank = [&](double share) {
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
  };
  return {{"p50", rank(0.5)}, {"p99", rank(0.99)}, {"max", values.back()}};
}

std::unique_ptr<crosstap::Window> openWindow() {
  return crosstap::Window::create({.width = kWidth, .height = kHeight, .offscreen = true});
}

std::string glRendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr ? name : "";
}

int runFloor(int frames) {
  auto window = openWindow();
  crosstap::GlRenderer& renderer = window->renderer();
  std::optional<double> launch;
  std::vector<double> bare;
  std::vector<double> empty;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    window->poll();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window->present();
    renderer.finish();
    if (!launch) {
      launch = secondsSinceProcessStart();
    } else {
      bare.push_back(msSince(start));
    }
  }
  // The game's own renderer given a frame with nothing in it, for comparison: its fixed cost.
  const crosstap::DrawList nothing;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    window->poll();
    renderer.draw(nothing);
    window->present();
    renderer.finish();
    empty.push_back(msSince(start));
  }
  const json line = {
      {"mode", "floor"},           {"renderer", glRendererName()},   {"frames", bare.size()},
      {"whole", spread(bare)},     {"emptyDrawList", spread(empty)}, {"launchS", *launch},
      {"peakMb", peakResidentMb()}};
  std::cout << line.dump() << '\n';
  return 0;
}

/// A player who never misses: whatever pair overlaps well is tapped on its horizontal half, and
/// a fever pair that overlaps is caught, as soon as it does.
class PerfectPlayer {
 public:
  explicit PerfectPlayer(Game& game) : game_(&game) {}

  struct Move {
    crosstap::Press press;
    std::optional<Slot> slot;  // the pair tapped; none for the fever pair
  };

  std::optional<Move> next() {
    crosstap::RoundState* round = rounds();
    if (round == nullptr || round->feaver != crosstap::FeverState::Normal) return std::nullopt;
    for (Slot slot : crosstap::kSlots) {
      if (!round->tamadraw[slot]) continue;
      const Object* h = find(crosstap::names::halfClone(slot, 1));
      const Object* v = find(crosstap::names::halfClone(slot, 2));
      if (h == nullptr || v == nullptr) continue;
      const float reach = radiusOf(*h) + radiusOf(*v);
      if (distanceSquared(*h, *v) < reach * reach * 0.8F) return Move{pressAt(*h), slot};
    }
    const Object* h = find(crosstap::cloneName(crosstap::names::kFeverHorizontal));
    const Object* v = find(crosstap::cloneName(crosstap::names::kFeverVertical));
    if (h != nullptr && v != nullptr &&
        distanceSquared(*h, *v) < 4 * radiusOf(*h) * radiusOf(*h) * 0.6F) {
      return Move{pressAt(*h), std::nullopt};
    }
    return std::nullopt;
  }

  /// The round state of the theme whose play scene is on, if one is.
  crosstap::RoundState* rounds() {
    for (crosstap::Theme theme : crosstap::kThemes) {
      if (game_->world().sceneName() == crosstap::scenesOf(theme).play) {
        return &game_->state().round(theme);
      }
    }
    return nullptr;
  }

  [[nodiscard]] const Object* find(const std::string& name) const {
    return game_->world().findByName(name);
  }

 private:
  static float radiusOf(const Object& half) {
    const float radius = half.collider ? half.collider->radius : 0.5F;
    return radius * half.transform.scale.x;
  }
  static float distanceSquared(const Object& a, const Object& b) {
    const float dx = a.transform.position.x - b.transform.position.x;
    const float dy = a.transform.position.y - b.transform.position.y;
    return dx * dx + dy * dy;
  }
  [[nodiscard]] crosstap::Press pressAt(const Object& object) const {
    return {game_->world().camera().worldToScreen(
                {object.transform.position.x, object.transform.position.y}),
            false};
  }

  Game* game_;
};

/// Whether the object would still be in the frame's draw list, by the rule the list is made by.
bool drawn(const crosstap::World& world, crosstap::ObjectId id) {
  const Object* object = world.get(id);
  if (object == nullptr || object->destroyed() || !world.activeInHierarchy(*object)) return false;
  return object->sprite.has_value() || (object->mesh && object->mesh->mesh);
}

/// How many screens' worth of pixels the frame's shapes cover, each counted as the quad it is
/// drawn on and clipped to the screen, and how many shapes it has: the overdraw that software
/// drawing pays for pixel by pixel.
struct Coverage {
  double screens = 0;
  int shapes = 0;
};

Coverage coverageOf(const crosstap::DrawList& list) {
  Coverage coverage;
  const glm::vec2 screen{static_cast<float>(list.screenWidth),
                         static_cast<float>(list.screenHeight)};
  auto add = [&](const crosstap::DrawShape& shape, glm::vec2 centre, float pixelsPerUnit) {
    const crosstap::SpriteLook& look = shape.look;
    if (std::min(shape.fill, look.fill) <= 0) return;
    if (look.colour.a <= 0 && (look.rimColour.a <= 0 || look.rimWidth <= 0)) return;
    const glm::vec2 half = glm::abs(shape.size) * (0.5F * pixelsPerUnit) + 1.0F;
    const glm::vec2 low = glm::max(centre - half, glm::vec2{0, 0});
    const glm::vec2 high = glm::min(centre + half, screen);
    ++coverage.shapes;
    if (high.x > low.x && high.y > low.y) {
      coverage.screens += static_cast<double>((high.x - low.x) * (high.y - low.y));
    }
  };
  const float perWorldUnit = screen.y / list.worldHeight;
  const float perCanvasUnit = screen.x / list.canvasWidth;
  const glm::vec2 middle = screen * 0.5F;
  for (const crosstap::DrawShape& shape : list.world) {
    add(shape, middle + glm::vec2{shape.centre.x, -shape.centre.y} * perWorldUnit, perWorldUnit);
  }
  for (const auto* items : {&list.behind, &list.front}) {
    for (const crosstap::CanvasItem& item : *items) {
      if (item.isText) continue;
      add(item.shape, middle + glm::vec2{item.shape.centre.x, -item.shape.centre.y} * perCanvasUnit,
          perCanvasUnit);
    }
  }
  coverage.screens /= static_cast<double>(screen.x * screen.y);
  return coverage;
}

int runScene(const std::string& scene, double seconds, std::uint64_t seed,
             const std::string& tracePath) {
  const std::string seedText = std::to_string(seed);
  const char* argv[] = {"crosstap-bench", "--scene", scene.c_str(), "--seed", seedText.c_str()};
  crosstap::ParsedSettings parsed = crosstap::parseSettings(5, argv);
  if (!parsed.settings) {
    std::fprintf(stderr, "crosstap-bench: %s\n", parsed.message.c_str());
    return 2;
  }
  const crosstap::Settings& settings = *parsed.settings;
  crosstap::setUpLog(false);

  // The same order as the game: the window, then the sound, the save and the game.
  auto window = openWindow();
  crosstap::GlRenderer& renderer = window->renderer();
  crosstap::SilentAudio audio;
  crosstap::MemoryStore store;
  struct NoLinks final : crosstap::LinkOpener {
    void open(const std::string& /*url*/) override {}
  } links;
  Game game(settings, audio, store, links, crosstap::deviceFor(settings, "en"));
  game.audio().recordStarts(true);  // a clear is checked for its sound in its own frame
  std::string error;
  if (!game.start(error)) {
    std::fprintf(stderr, "crosstap-bench: %s\n", error.c_str());
    return 1;
  }
  const crosstap::DrawList first = game.drawList();
  renderer.prepare({first.screenWidth, first.screenHeight}, game.world().drawsMeshes());

  std::ofstream trace;
  if (!tracePath.empty()) {
    trace.open(tracePath);
    trace << "frame,logic_ms,list_ms,draw_ms,whole_ms,draw_calls,shapes,meshes,screens,fever\n";
  }

  PerfectPlayer player(game);
  std::optional<double> launch;
  std::optional<double> firstFrameMs;
  std::vector<double> logic;
  std::vector<double> list;
  std::vector<double> draw;
  std::vector<double> whole;
  int maxDrawCalls = 0;
  double worstFrameMs = 0;
  long worstFrame = -1;
  int fevers = 0;
  int feverEnds = 0;
  std::optional<double> firstFeverMs;
  std::optional<double> firstClearMs;
  int pairPresses = 0;  // presses on a pair that overlaps
  int clears = 0;       // of those, the ones that scored in their own frame
  int clearsSameFrame = 0;
  int clearsWithoutSound = 0;
  int clearsStillDrawn = 0;
  int feverPresses = 0;  // presses on the fever pair as it overlaps
  int catches = 0;       // of those, the ones that began the fever in their own frame
  int catchesSameFrame = 0;
  std::set<std::string> clearSounds;
  crosstap::FeverState lastFever = crosstap::FeverState::Normal;

  const long frames = static_cast<long>(seconds / kStep);
  for (long frame = 0; frame < frames; ++frame) {
    // The player looks and decides, off the clock.
    std::optional<PerfectPlayer::Move> move = player.next();
    std::vector<crosstap::ObjectId> halves;
    int countBefore = 0;
    if (move) {
      for (int which : {1, 2}) {
        const std::string name = move->slot
                                     ? crosstap::names::halfClone(*move->slot, which)
                                     : std::string(which == 1 ? crosstap::names::kFeverHorizontal
                                                              : crosstap::names::kFeverVertical) +
                                           "(Clone)";
        if (const Object* half = player.find(name)) halves.push_back(half->id());
      }
    }
    if (crosstap::RoundState* round = player.rounds()) countBefore = round->count;
    (void)game.audio().takeStarted();

    const auto start = Clock::now();
    window->poll();
    const auto logicStart = Clock::now();
    game.frame(static_cast<float>(kStep),
               move ? std::optional<crosstap::Press>(move->press) : std::nullopt);
    const double logicMs = msSince(logicStart);
    const double pollMs = std::chrono::duration<double, std::milli>(logicStart - start).count();
    const bool shown = game.drawable();
    double listMs = 0;
    double drawMs = 0;
    Coverage coverage;
    std::size_t meshes = 0;
    if (shown) {
      const auto listStart = Clock::now();
      const crosstap::DrawList frameList = game.drawList();
      listMs = msSince(listStart);
      // Off the clock: what the frame holds, for the trace.
      if (trace.is_open()) {
        coverage = coverageOf(frameList);
        meshes = frameList.meshes.size();
      }
      const auto drawStart = Clock::now();
      renderer.draw(frameList);
      window->present();
      renderer.finish();
      drawMs = msSince(drawStart);
    }
    const double wholeMs = pollMs + logicMs + listMs + drawMs;
    if (trace.is_open()) {
      const crosstap::RoundState* now = player.rounds();
      trace << frame << ',' << logicMs << ',' << listMs << ',' << drawMs << ',' << wholeMs << ','
            << renderer.lastDrawCalls() << ',' << coverage.shapes << ',' << meshes << ','
            << coverage.screens << ',' << (now != nullptr ? static_cast<int>(now->feaver) : -1)
            << '\n';
    }

    // What the frame did, off the clock.
    const std::vector<std::string> started = game.audio().takeStarted();
    crosstap::RoundState* round = player.rounds();
    if (!launch) {
      if (!shown) continue;
      launch = secondsSinceProcessStart();
      firstFrameMs = wholeMs;
      continue;  // the first frame belongs to the launch
    }
    logic.push_back(logicMs);
    list.push_back(listMs);
    draw.push_back(drawMs);
    whole.push_back(wholeMs);
    maxDrawCalls = std::max(maxDrawCalls, renderer.lastDrawCalls());
    if (wholeMs > worstFrameMs) {
      worstFrameMs = wholeMs;
      worstFrame = frame;
    }
    if (round != nullptr) {
      if (lastFever == crosstap::FeverState::Normal && round->feaver != lastFever) {
        if (++fevers == 1) firstFeverMs = wholeMs;
      }
      if (lastFever == crosstap::FeverState::Run && round->feaver == crosstap::FeverState::Normal)
        ++feverEnds;
      lastFever = round->feaver;
    }
    // A press reaches its picture when the halves it took are no longer drawn in its own
    // frame, and its sound when an effect (not music) started in that frame too.
    const bool gone = std::none_of(halves.begin(), halves.end(),
                                   [&](auto id) { return drawn(game.world(), id); });
    const bool effectSound = std::any_of(started.begin(), started.end(), [](const auto& name) {
      return name.starts_with("sounds/");
    });
    if (move && move->slot && round != nullptr) {
      ++pairPresses;
      if (round->count > countBefore) {
        ++clears;
        if (!firstClearMs) firstClearMs = wholeMs;
        if (!gone) ++clearsStillDrawn;
        if (!effectSound) ++clearsWithoutSound;
        if (gone && effectSound) ++clearsSameFrame;
        clearSounds.insert(started.begin(), started.end());
      }
    }
    if (move && !move->slot && round != nullptr) {
      ++feverPresses;
      if (round->feaver != crosstap::FeverState::Normal) {
        ++catches;
        if (gone && effectSound) ++catchesSameFrame;
      }
    }
  }

  crosstap::RoundState* round = player.rounds();
  const json line = {
      {"mode", "scene"},
      {"scene", scene},
      {"renderer", glRendererName()},
      {"frames", whole.size()},
      {"endScene", game.world().sceneName()},
      {"score", round != nullptr ? round->count : -1},
      {"faults", game.world().faults()},
      {"whole", spread(whole)},
      {"logic", spread(logic)},
      {"drawList", spread(list)},
      {"draw", spread(draw)},
      {"worstFrame", worstFrame},
      {"firstFrameMs", firstFrameMs.value_or(0)},
      {"firstFeverMs", firstFeverMs ? json(*firstFeverMs) : json(nullptr)},
      {"firstClearMs", firstClearMs ? json(*firstClearMs) : json(nullptr)},
      {"maxDrawCalls", maxDrawCalls},
      {"fevers", fevers},
      {"feverEnds", feverEnds},
      {"pairPresses", pairPresses},
      {"clears", clears},
      {"clearsSameFrame", clearsSameFrame},
      {"clearsStillDrawn", clearsStillDrawn},
      {"clearsWithoutSound", clearsWithoutSound},
      {"clearSounds", clearSounds},
      {"feverPresses", feverPresses},
      {"catches", catches},
      {"catchesSameFrame", catchesSameFrame},
      {"sameFrame", clears > 0 && clears == pairPresses && clearsSameFrame == clears &&
                        catches == feverPresses && catchesSameFrame == catches},
      {"launchS", launch.value_or(0)},
      {"peakMb", peakResidentMb()}};
  std::cout << line.dump() << '\n';
  return 0;
}

int usage() {
  std::fputs(
      "usage: crosstap-bench --floor [--frames N]\n"
      "       crosstap-bench --scene NAME [--seconds S] [--seed N] [--trace FILE]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> scene;
  bool floor = false;
  int frames = 600;
  double seconds = 90;
  std::uint64_t seed = 7;
  std::string tracePath;
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " takes a value");
        return args[++i];
      };
      if (args[i] == "--floor") {
        floor = true;
      } else if (args[i] == "--scene") {
        scene = value();
      } else if (args[i] == "--frames") {
        frames = std::stoi(value());
      } else if (args[i] == "--seconds") {
        seconds = std::stod(value());
      } else if (args[i] == "--trace") {
        tracePath = value();
      } else if (args[i] == "--seed") {
        seed = std::stoull(value());
      } else {
        return usage();
      }
    }
  } catch (const std::exception& bad) {
    std::fprintf(stderr, "crosstap-bench: %s\n", bad.what());
    return usage();
  }
  if (floor == scene.has_value() || frames < 2 || seconds <= 0) return usage();
  try {
    return floor ? runFloor(frames) : runScene(*scene, seconds, seed, tracePath);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "crosstap-bench: %s\n", failure.what());
    return 1;
  }
}
