#pragma once

// The game's window and its input: presses in the game's screen pixels, the letterbox that fits
// that screen into any window, and the player's language as the system gives it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/world.h"
#include "platform/gl_renderer.h"

namespace crosstap {

struct WindowOptions {
  int width = 540;  // the game's screen, fixed for the run
  int height = 960;
  std::string title = "Crosstap";
  bool offscreen = false;  // hidden, needs no display: for screenshots of a headless run
  std::string fontDir = "/usr/share/fonts/truetype";
};

/// What happened to the window since the last poll.
struct WindowEvents {
  std::vector<Press> presses;  // in the game's screen pixels, in the order they came
  bool quit = false;
  bool background = false;  // minimised or hidden, or sent to the background on a phone
};

/// The game's window with its OpenGL ES 3.0 context. The game's screen keeps its size; a window
/// of another shape or density shows it scaled to fit, between dark bars.
class Window {
 public:
  /// Throws std::runtime_error, with a one-line reason, when there is no display, no GL ES 3.0
  /// context or no font.
  static std::unique_ptr<Window> create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowEvents poll();
  void present();
  void setVsync(bool on);
  /// The display's refresh rate in Hz, or 0 when it is not known.
  [[nodiscard]] int displayRefreshRate() const;
  GlRenderer& renderer();
  /// Opens a link in the system's browser or store.
  void openUrl(const std::string& url);
  /// The user's preferred language as the game names it: ja, en, zh-Hans, zh-Hant, ru, ko...
  [[nodiscard]] std::string systemLanguage() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

/// Maps a point of the window (in window coordinates, which differ from drawable pixels on a
/// high-density screen) to the game's screen pixels; nothing when it falls on a bar.
[[nodiscard]] std::optional<glm::vec2> mapToGame(glm::vec2 windowPoint, glm::ivec2 windowSize,
                                                 glm::ivec2 drawableSize, glm::ivec2 gameSize);

/// The game's name for a locale's language and country, such as "zh" and "TW": "zh-Hant".
/// Other languages are their lowercase code; an empty language is "en".
[[nodiscard]] std::string languageCode(std::string_view language, std::string_view country);

}  // namespace crosstap
