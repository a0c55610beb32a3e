// The desktop frame loop: options, window, sound and save, then one press and one frame at a
// time until the window closes, with the clock held while the game is in the background.

#include "app/run.h"

#include <cstdio>
#include <deque>
#include <thread>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "app/frame_limiter.h"
#include "app/game.h"
#include "app/startup.h"
#include "platform/openal_audio.h"
#include "platform/window.h"

namespace crosstap {

namespace {

// Connects the window, sound, save and game, then repeats poll, step, draw and sleep until the
// window reports a quit. The game is handed the sound, store and link opener by reference and
// WindowLinks keeps a plain pointer to the window, so runGame declares these before the game and
// they outlive it, including the last save its destructor may try. A missing window or first scene
// ends the run with code 1, while missing sound or storage is replaced and play goes on.
class WindowLinks final : public LinkOpener {
 public:
  explicit WindowLinks(Window& window) : window_(&window) {}
  void open(const std::string& url) override {
    if (!url.empty()) window_->openUrl(url);
  }

 private:
  Window* window_;
};

}  // namespace

int runGame(int argc, const char* const* argv) {
  ParsedSettings parsed = parseSettings(argc, argv);
  if (!parsed.settings) {
    // Text that was asked for, such as help or the scene list, goes to standard output with code
    // 0, and errors go to standard error.
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    // The scene list already ends in a newline and the one-line errors do not.
    if (!parsed.message.empty() && parsed.message.back() != '\n') {
      std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
    }
    return parsed.exitCode;
  }
  const Settings& settings = *parsed.settings;
  setUpLog(settings.verbose);

  std::unique_ptr<Window> window;
  try {
    window = Window::create({settings.width, settings.height, "Crosstap"});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crosstap: %s\n", error.what());
    return 1;
  }

  std::string audioError;
  std::unique_ptr<AudioBackend> audio = OpenAlAudio::open(audioError);
  if (!audio) {
    std::fprintf(stderr, "crosstap: %s; playing silently\n", audioError.c_str());
    audio = std::make_unique<SilentAudio>();
  }
  std::unique_ptr<StoreBackend> store = openStore(settings.dataDir);

  DeviceInfo device = deviceFor(settings, window->systemLanguage());
  WindowLinks links(*window);
  Game game(settings, *audio, *store, links, device);
  // Set before start, so that a bad clip reported while the first scene is built is said too.
  game.audio().onBadClip(
      [](const std::string& line) { std::fprintf(stderr, "crosstap: %s\n", line.c_str()); });
  std::string error;
  if (!game.start(error)) {
    std::fprintf(stderr, "crosstap: %s\n", error.c_str());
    return 1;
  }
  // The drawing code the first frames need is built now, so that they are not late.
  const DrawList first = game.drawList();
  window->renderer().prepare({first.screenWidth, first.screenHeight}, game.world().drawsMeshes());

  FrameLimiter limiter;
  std::deque<Press> presses;
  auto last = FrameLimiter::Clock::now();
  bool vsync = false;
  try {
    for (;;) {
      WindowEvents events = window->poll();
      if (events.quit) break;
      presses.insert(presses.end(), events.presses.begin(), events.presses.end());
      if (events.background) {
        // Game time stands still in the background.
        game.audio().suspend(true);
        // Presses still waiting are dropped, so they are not played out on return.
        presses.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Renewed on each pass, so the first frame after returning does not count the time away.
        last = FrameLimiter::Clock::now();
        continue;
      }
      game.audio().suspend(false);

      const int rate = game.world().targetFrameRate();
      // A display at 59.94 matches a rate of 60 and gets vsync; one at 144 does not, and the
      // limiter alone sets the pace.
      const bool wantVsync = std::abs(window->displayRefreshRate() - rate) <= 1;
      if (wantVsync != vsync) {
        window->setVsync(wantVsync);
        vsync = wantVsync;
      }

      const auto now = FrameLimiter::Clock::now();
      const double elapsed = std::chrono::duration<double>(now - last).count();
      last = now;
      std::optional<Press> press;
      if (!presses.empty()) {
        press = presses.front();  // one a frame: presses close together are judged in turn
        presses.pop_front();
      }
      // After a stall the game moves on by kMaxFrameStep at most, and the rest of the time is
      // dropped because last has already moved to now.
      game.frame(static_cast<float>(std::min(elapsed, Time::kMaxFrameStep)), press);
      if (game.drawable()) {
        window->renderer().draw(game.drawList());
        window->present();
        // Taken only once a frame has been drawn, so a request made in a frame that is not
        // drawable waits for one that is.
        if (auto file = game.world().takeCaptureRequest()) {
          const std::string path = settings.dataDir + "/" + *file;
          if (!window->renderer().writePng(path))
            std::fprintf(stderr, "crosstap: could not write %s\n", path.c_str());
        }
      }
      // The due time is asked for after drawing, so the work counts towards the period: at 60 a
      // second, 10 ms of work leaves about 6.7 ms of sleep.
      std::this_thread::sleep_until(limiter.next(FrameLimiter::Clock::now(), rate));
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "crosstap: %s\n", failure.what());
    return 1;
  }
  return 0;
}

}  // namespace crosstap
