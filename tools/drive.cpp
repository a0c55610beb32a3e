// The headless driver: the same game, scenes and options on a manual clock, with no display or
// sound card, read a command a line and answered a line of JSON each.
//
//   step N [MS]           run N frames of MS milliseconds (default 1000/60)
//   press X Y [secondary] a press at that world point, for the next frame
//   tap NAME              a press at the centre of that active object, for the next frame
//   shot FILE             draw the present frame with the real renderer into a PNG

#include <cstdio>
#include <deque>
#include <iostream>
#include <sstream>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "app/startup.h"
#include "platform/window.h"

namespace {

using crosstap::Game;
using nlohmann::json;

class NoLinks final : public crosstap::LinkOpener {
 public:
  void open(const std::string& url) override { spdlog::info("would open {}", url); }
};

/// The system's language as the environment tells it, for a run with no window.
std::string environmentLanguage() {
  const char* lang = std::getenv("LANG");
  if (lang == nullptr || *lang == '\0' || std::string(lang) == "C" ||
      std::string(lang) == "POSIX") {
    return "en";
  }
  std::string value = lang;
  value = value.substr(0, value.find('.'));
  const auto sep = value.find('_');
  return crosstap::languageCode(value.substr(0, sep),
                                sep == std::string::npos ? "" : value.substr(sep + 1));
}

json storeJson(const crosstap::Prefs& prefs) {
  json store = json::object();
  for (const auto& [key, value] : prefs.all()) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      store[key] = *integer;
    } else {
      store[key] = std::get<double>(value);
    }
  }
  return store;
}

json answer(Game& game) {
  json objects = json::array();
  for (const crosstap::ObjectReport& report : game.objects()) {
    json object = {
        {"id", report.id}, {"name", report.name}, {"x", report.world.x}, {"y", report.world.y}};
    if (report.text) object["text"] = *report.text;
    objects.push_back(std::move(object));
  }
  json ad = nullptr;
  if (const auto& card = game.ads().card()) {
    ad = card->kind == crosstap::StandinAds::CardKind::Rewarded ? "rewarded" : "interstitial";
  }
  return {{"scene", game.world().sceneName()},
          {"frame", game.world().time().frame},
          {"objects", std::move(objects)},
          {"store", storeJson(game.prefs())},
          {"sounds", game.audio().takeStarted()},
          {"music", game.audio().playingLoops()},
          {"ad", ad},
          {"faults", game.world().faults()}};
}

void say(const json& line) { std::cout << line.dump() << '\n' << std::flush; }

}  // namespace

int main(int argc, char** argv) {
  crosstap::ParsedSettings parsed = crosstap::parseSettings(argc, argv);
  if (!parsed.settings) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    if (!parsed.message.empty() && parsed.message.back() != '\n') {
      std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
    }
    return parsed.exitCode;
  }
  const crosstap::Settings& settings = *parsed.settings;
  crosstap::setUpLog(settings.verbose);

  crosstap::SilentAudio audio;
  std::unique_ptr<crosstap::StoreBackend> store = crosstap::openStore(settings.dataDir);
  NoLinks links;
  Game game(settings, audio, *store, links, crosstap::deviceFor(settings, environmentLanguage()));
  game.audio().recordStarts(true);  // each answer tells the sounds started since the last
  std::string error;
  if (!game.start(error)) {
    std::fprintf(stderr, "crosstap-drive: %s\n", error.c_str());
    return 1;
  }

  std::unique_ptr<crosstap::Window> screen;  // opened at the first shot
  std::deque<crosstap::Press> presses;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty() || command[0] == '#') continue;
    try {
      if (command == "step") {
        long frames = -1;
        double ms = 1000.0 / 60.0;
        words >> frames;
        if (!words || frames < 0) throw std::invalid_argument("step takes a frame count, N >= 0");
        if (!(words >> ms)) ms = 1000.0 / 60.0;
        if (ms <= 0) throw std::invalid_argument("step's frame length must be positive");
        std::string unwritten;  // a picture the game asked for that could not be written
        for (long i = 0; i < frames; ++i) {
          std::optional<crosstap::Press> press;
          if (!presses.empty()) {
            press = presses.front();
            presses.pop_front();
          }
          game.frame(static_cast<float>(std::min(ms / 1000.0, crosstap::Time::kMaxFrameStep)),
                     press);
          // A picture the game asked for is taken of the frame just run, as the window would.
          if (auto file = game.world().takeCaptureRequest()) {
            if (!screen) {
              screen =
                  crosstap::Window::create({settings.width, settings.height, "Crosstap", true});
            }
            screen->renderer().draw(game.drawList());
            const std::string path = settings.dataDir + "/" + *file;
            if (!screen->renderer().writePng(path)) unwritten = path;
          }
        }
        // The step runs all its frames; then it answers that the picture is missing.
        if (!unwritten.empty()) throw std::runtime_error("could not write " + unwritten);
      } else if (command == "press" || command == "tap") {
        glm::vec2 point{0, 0};
        std::string extra;
        if (command == "press") {
          if (!(words >> point.x >> point.y)) throw std::invalid_argument("press takes X Y");
          words >> extra;
          if (!extra.empty() && extra != "secondary")
            throw std::invalid_argument("press X Y [secondary]");
        } else {
          std::string name;
          std::getline(words >> std::ws, name);
          const auto found = game.pointOf(name);
          if (!found) throw std::invalid_argument("no active object named \"" + name + "\"");
          point = *found;
        }
        presses.push_back({game.world().camera().worldToScreen(point), extra == "secondary"});
      } else if (command == "shot") {
        std::string file;
        std::getline(words >> std::ws, file);
        if (file.empty()) throw std::invalid_argument("shot takes a file name");
        if (!screen) {
          screen = crosstap::Window::create({settings.width, settings.height, "Crosstap", true});
        }
        screen->renderer().draw(game.drawList());
        if (!screen->renderer().writePng(file)) throw std::runtime_error("could not write " + file);
      } else {
        throw std::invalid_argument("unknown command \"" + command + "\"");
      }
      say(answer(game));
    } catch (const std::exception& failure) {
      say({{"error", failure.what()}});
    }
  }
  return 0;
}
