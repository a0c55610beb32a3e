#pragma once

// How the game was asked to run, and the outcome of reading the options.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/device.h"
#include "shared/game_state.h"

namespace crosstap {

/// How the game was asked to run, from the command line and the settings file.
struct Settings {
  std::string scene{scenesOf(Theme::Pop).title};
  int width = 540;
  int height = 960;
  std::uint64_t seed = 0;  // 0: a seed from the clock
  std::string dataDir;     // empty: the user's data folder
  std::string assetDir;
  std::optional<std::string> language;  // empty: the system's
  Platform platform = Platform::Desktop;
  std::string deviceModel = "Desktop";
  bool offline = false;
  bool verbose = false;
  bool listScenes = false;
  GameConfig config;
};

/// The outcome of reading the options: settings to run with, or a text to print and an exit
/// code (help, the scene list, or a one-line error).
struct ParsedSettings {
  std::optional<Settings> settings;
  std::string message;
  int exitCode = 0;
};

ParsedSettings parseSettings(int argc, const char* const* argv);

/// The user's data folder for the game: $XDG_DATA_HOME/crosstap or ~/.local/share/crosstap.
std::string defaultDataDir();

}  // namespace crosstap
