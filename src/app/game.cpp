// The whole game on the host's clock, input, sound and save: the first scene, one frame with at
// most one press, the frame's drawing list and what the driver reports of the world.

#include "app/game.h"

#include <chrono>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "app/ad_card.h"
#include "scenes/registry.h"

namespace crosstap {

namespace {

constexpr const char* kSaveBehind =
    "crosstap: cannot save just now; the game keeps what is not yet saved and saves it as soon as "
    "it can\n";
constexpr const char* kSaveCaughtUp = "crosstap: saved again, with everything played meanwhile\n";

std::uint64_t seedOf(const Settings& settings) {
  if (settings.seed != 0) return settings.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

Game::Game(const Settings& settings, AudioBackend& audio, StoreBackend& store, LinkOpener& links,
           DeviceInfo device)
    : random_(seedOf(settings)),
      ads_(settings.offline),
      audio_(audio, settings.assetDir),
      prefs_(store),
      firstScene_(settings.scene) {
  state_.config = settings.config;
  Services services{&random_, &prefs_, &audio_, std::move(device), &links, &ads_};
  world_ = std::make_unique<World>(services, Camera{settings.width, settings.height});
}

Game::~Game() {
  if (!saveBehind_) return;
  bool saved = false;
  try {
    prefs_.beginFrame();
    saved = prefs_.commitFrame();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "crosstap: %s\n", failure.what());
  }
  std::fputs(saved ? kSaveCaughtUp : "crosstap: the last of the play is not saved\n", stderr);
}

bool Game::start(std::string& error) {
  try {
    if (!buildScene(firstScene_, *world_, state_)) {
      error = "unknown scene \"" + firstScene_ + "\"";
      return false;
    }
  } catch (const std::runtime_error& missing) {
    error = missing.what();
    return false;
  }
  return true;
}

void Game::frame(float deltaTime, std::optional<Press> press) {
  World& w = *world_;
  w.guarded("advertising", [&] { ads_.deliver(); });

  // While a card is up the game stands still, is silent and gets no presses.
  if (ads_.card()) {
    if (!suspendedForAd_) audio_.suspend(true);
    suspendedForAd_ = true;
    if (press && !press->secondary && ad_card::hitsClose(w.camera(), press->screen)) {
      ads_.closeEarly();
    } else {
      ads_.advance(deltaTime);
    }
    return;
  }
  if (suspendedForAd_) {
    audio_.suspend(false);
    suspendedForAd_ = false;
  }
  behindCard_.reset();

  if (press) {
    const glm::vec3 at = w.camera().screenToWorld({press->screen.x, press->screen.y, 0});
    spdlog::debug("press at ({:.2f}, {:.2f}){}", at.x, at.y, press->secondary ? " secondary" : "");
  }
  prefs_.beginFrame();
  w.step(deltaTime, press);
  // Said whatever the log level, once as the save falls behind and once as it catches up.
  if (prefs_.commitFrame() == saveBehind_) {
    saveBehind_ = !saveBehind_;
    std::fputs(saveBehind_ ? kSaveBehind : kSaveCaughtUp, stderr);
  }
  audio_.update();
  if (auto next = w.takeSceneRequest()) {
    // An interstitial comes up as the title is asked for, and the title's first frame waits for
    // the card: until then the card covers the frame of the scene being left.
    if (ads_.card()) behindCard_ = w.drawList();
    try {
      if (!buildScene(*next, w, state_)) spdlog::warn("no scene named \"{}\"", *next);
    } catch (const std::runtime_error& missing) {
      spdlog::error("{}", missing.what());
      throw;
    }
  }
}

bool Game::drawable() const { return world_->sceneFrames() >= 1 || ads_.card().has_value(); }

DrawList Game::drawList() const {
  // A scene that has not run a frame is not drawn: a card covers the scene it replaced.
  DrawList list = world_->sceneFrames() < 1 && behindCard_ ? *behindCard_ : world_->drawList();
  if (ads_.card()) ad_card::draw(list, world_->camera(), *ads_.card());
  return list;
}

std::vector<ObjectReport> Game::objects() const {
  std::vector<ObjectReport> reports;
  const World& w = *world_;
  w.forEach([&](const Object& object) {
    if (!w.activeInHierarchy(object)) return;
    ObjectReport report;
    report.id = object.serial();
    report.name = object.name;
    const glm::vec2 at{object.transform.position.x, object.transform.position.y};
    report.world = object.space == Space::Canvas ? w.camera().canvasToWorld(at) : at;
    if (object.text) report.text = object.text->text;
    reports.push_back(std::move(report));
  });
  if (ads_.card()) {
    reports.push_back({0, ad_card::kCloseName,
                       w.camera().canvasToWorld(ad_card::closeCentre(w.camera())), std::nullopt});
  }
  return reports;
}

std::optional<glm::vec2> Game::pointOf(const std::string& name) const {
  for (const ObjectReport& report : objects()) {
    if (report.name == name) return report.world;
  }
  return std::nullopt;
}

}  // namespace crosstap
