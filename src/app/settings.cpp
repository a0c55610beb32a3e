// Reading the command line and the settings file into the settings a run starts with: scene,
// window size, seed, folders, language, platform, advertising units and store pages.

#include "app/settings.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string_view>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/asset_dir.h"
#include "scenes/registry.h"

namespace crosstap {

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::string(xdg) + "/crosstap";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/crosstap";
  }
  return ".crosstap";
}

namespace {

constexpr int kMinSide = 240;
constexpr int kMaxSide = 4096;

/// Whether the titles' layout holds a screen of this shape. Below 1.6 times as tall as wide the
/// phone layout lays the theme's name over the emblem and "TAP TO START" over the theme
/// buttons, and past 2.5 times the emblem's gem and glow, which grow with the screen's height,
/// spill over its rings. The tablet layout holds from 4:3 to 1.4 times: taller, the digital
/// title's points, which it leaves near the top, meet the theme's name and then the logo.
bool titlesHold(int width, int height, bool tablet) {
  if (tablet) return 3 * height >= 4 * width && 5 * height <= 7 * width;
  return 5 * height >= 8 * width && 2 * height <= 5 * width;
}

std::string sceneList() {
  std::string list;
  for (const SceneEntry& entry : allScenes()) list += std::string(entry.name) + "\n";
  return list;
}

bool sceneExists(const std::string& name) {
  for (const SceneEntry& entry : allScenes()) {
    if (entry.name == name) return true;
  }
  return false;
}

/// Whether a line is text: UTF-8 with no control characters but tabs and a carriage return, so
/// that what is said back about it never sends stray bytes to the terminal.
bool isText(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7F) return false;
      ++i;
      continue;
    }
    // A lead byte and its continuation bytes, the shortest form of a character up to U+10FFFF.
    const std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                               : byte >= 0xE0 && byte <= 0xEF ? 3
                               : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || i + length > line.size()) return false;
    const auto second = static_cast<unsigned char>(line[i + 1]);
    if ((byte == 0xE0 && second < 0xA0) || (byte == 0xED && second > 0x9F) ||
        (byte == 0xF0 && second < 0x90) || (byte == 0xF4 && second > 0x8F)) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

/// Which settings file line each key is on, as the file was read.
using KeyLines = std::map<std::string, int>;

/// Reads the settings file as the options' own `key = value` lines, blank lines and comments,
/// and refuses anything else, so a repeated key, a line of some other shape, or a file that is
/// not text, is said in the game's words rather than left to the option parser. Whether each key
/// names an option is the option parser's to say; the lines kept here let its refusal say where.
class StrictSettingsFile final : public CLI::ConfigBase {
 public:
  explicit StrictSettingsFile(KeyLines& lines) : lines_(lines) {}

  std::vector<CLI::ConfigItem> from_config(std::istream& input) const override {
    static const std::regex kLine{R"(^\s*([A-Za-z][A-Za-z0-9-]*)\s*=.*$)"};
    std::stringstream text;
    text << input.rdbuf();
    std::istringstream lines(text.str());
    lines_.clear();
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      if (!isText(line)) {
        throw CLI::ConfigError(fmt::format("settings file line {} is not text", number));
      }
      const auto first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos || line[first] == '#' || line[first] == ';') continue;
      std::smatch match;
      if (!std::regex_match(line, match, kLine)) {
        throw CLI::ConfigError(
            fmt::format("settings file line {} is not key = value: \"{}\"", number, line));
      }
      const std::string key = match[1];
      if (const auto [at, fresh] = lines_.emplace(key, number); !fresh) {
        throw CLI::ConfigError(
            fmt::format("settings file line {}: \"{}\" is given again (first on line {})", number,
                        key, at->second));
      }
    }
    std::istringstream again(text.str());
    return CLI::ConfigBase::from_config(again);
  }

 private:
  KeyLines& lines_;
};

/// The game's words for the option parser refusing a settings file key: one that names no
/// option, or names one that a settings file may not give (--config, --help, -h). Empty when the
/// refusal is about something else.
std::string refusedKey(const CLI::ConfigError& error, const KeyLines& lines) {
  const std::string_view what = error.what();
  for (const auto& [key, line] : lines) {
    if (what == CLI::ConfigError::Extras(key).what() ||
        what == CLI::ConfigError::NotConfigurable(key).what()) {
      return fmt::format("crosstap: settings file line {}: unknown option \"{}\"", line, key);
    }
  }
  return {};
}

/// The first line of what the option parser says, after the game's name.
std::string parserMessage(const CLI::ParseError& error) {
  std::string what = error.what();
  if (const auto newline = what.find('\n'); newline != std::string::npos) what.resize(newline);
  return "crosstap: " + what;
}

}  // namespace

ParsedSettings parseSettings(int argc, const char* const* argv) {
  Settings settings;
  settings.assetDir = defaultAssetDir();
  KeyLines keyLines;  // outlives the parser, whose settings file reader fills it
  CLI::App app{"Crosstap: tap while the two halves overlap.", "crosstap"};
  std::string size = "540x960";
  std::string platform = "desktop";
  std::string language;
  app.set_config("--config", "", "read options from a settings file (key = value lines)");
  app.config_formatter(std::make_shared<StrictSettingsFile>(keyLines));
  app.allow_config_extras(CLI::config_extras_mode::error);
  app.add_option("--scene", settings.scene, "the first scene (see --list-scenes)");
  app.add_flag("--list-scenes", settings.listScenes, "print the scene names, one a line");
  app.add_option(
      "--size", size,
      "the game's screen, WIDTHxHEIGHT, 1.6 to 2.5 times as tall as wide (4:3 to 1.4 on a tablet)");
  app.add_option("--seed", settings.seed,
                 "random seed; the same seed and presses give the same game");
  app.add_option("--data-dir", settings.dataDir,
                 "where the save lives (default: the user's data folder)");
  app.add_option("--asset-dir", settings.assetDir, "where the music and sounds are");
  app.add_option("--language", language,
                 "ja, en, zh-Hans, zh-Hant, zh, ru, ko or any other (default: the system's)");
  app.add_option("--platform", platform, "android, ios or desktop")
      ->check(CLI::IsMember({"android", "ios", "desktop"}));
  app.add_option("--device-model", settings.deviceModel,
                 "the device model the game believes it runs on");
  app.add_flag("--offline", settings.offline, "no network: advertisements fail to load");
  app.add_flag("--verbose", settings.verbose, "write the debug log to standard error");
  app.add_option("--interstitial-unit", settings.config.interstitialUnit, "interstitial ad unit");
  app.add_option("--rewarded-unit", settings.config.rewardedUnit, "rewarded video ad unit");
  app.add_option("--android-store-link", settings.config.androidListing,
                 "the game's Android store page");
  app.add_option("--ios-rating-link", settings.config.iosRating, "the game's iOS rating page");
  app.add_option("--ios-store-link", settings.config.iosPage, "the game's iOS store page");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, app.help(), 0};
  } catch (const CLI::ConfigError& error) {
    std::string refused = refusedKey(error, keyLines);
    return {std::nullopt, refused.empty() ? parserMessage(error) : std::move(refused), 2};
  } catch (const CLI::ParseError& error) {
    return {std::nullopt, parserMessage(error), 2};
  }

  if (settings.listScenes) return {std::nullopt, sceneList(), 0};

  static const std::regex kSize{R"(^(\d{1,5})x(\d{1,5})$)"};
  std::smatch match;
  if (!std::regex_match(size, match, kSize)) {
    return {std::nullopt, fmt::format("crosstap: --size must be WIDTHxHEIGHT, not \"{}\"", size),
            2};
  }
  settings.width = std::stoi(match[1]);
  settings.height = std::stoi(match[2]);
  if (settings.width < kMinSide || settings.height < kMinSide || settings.width > kMaxSide ||
      settings.height > kMaxSide) {
    return {std::nullopt,
            fmt::format("crosstap: --size {} is out of range: each side from {} to {}", size,
                        kMinSide, kMaxSide),
            2};
  }
  if (settings.width >= settings.height) {
    return {std::nullopt,
            fmt::format("crosstap: --size {} is not portrait (height must exceed width)", size), 2};
  }
  if (!titlesHold(settings.width, settings.height, isTabletModel(settings.deviceModel))) {
    return {std::nullopt,
            fmt::format("crosstap: --size {} is a shape the titles cannot hold: the height must be "
                        "1.6 to 2.5 times the width, or 4/3 to 1.4 times in the tablet layout of a "
                        "--device-model that names an iPad (such as iPad8,1)",
                        size),
            2};
  }
  if (!sceneExists(settings.scene)) {
    return {std::nullopt,
            fmt::format("crosstap: unknown scene \"{}\" (see --list-scenes)", settings.scene), 2};
  }
  if (!language.empty()) settings.language = language;
  settings.platform = platform == "android" ? Platform::Android
                      : platform == "ios"   ? Platform::Ios
                                            : Platform::Desktop;
  if (app.count("--data-dir") > 0 && settings.dataDir.empty()) {
    return {std::nullopt,
            "crosstap: --data-dir must name a folder; leave it out for the default folder", 2};
  }
  if (settings.dataDir.empty()) settings.dataDir = defaultDataDir();
  return {settings, "", 0};
}

}  // namespace crosstap
