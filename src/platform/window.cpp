// The window on SDL: opening it with its GL ES context (or offscreen, for a headless run),
// turning clicks and touches into presses, and noticing when the game goes to the background.

#include "platform/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include <spdlog/spdlog.h>

namespace crosstap {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char above 0x7F can give.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// SDL keeps only its latest error, so call this straight after the call that failed. In a throw
// the message is built before unwinding runs ~Impl and its SDL calls.
std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

// The point goes from window units to drawable pixels, then to the view's corner, then to the
// game's scale. With a 540x1060 window, a 1080x2120 drawable and a 1080x1920 view at (0, 100), the
// point (270, 530) becomes (540, 1060), then (540, 960), and in a 540x960 game (270, 480).
std::optional<glm::vec2> mapToGame(glm::vec2 windowPoint, glm::ivec2 windowSize,
                                   glm::ivec2 drawableSize, glm::ivec2 gameSize) {
  // Both sizes are divisors below, so an empty window or view has to leave early.
  if (windowSize.x <= 0 || windowSize.y <= 0) return std::nullopt;
  const ViewRect view = letterbox(drawableSize, gameSize);
  if (view.width <= 0 || view.height <= 0) return std::nullopt;
  const glm::vec2 pixel = windowPoint * glm::vec2(drawableSize) / glm::vec2(windowSize);
  const glm::vec2 inView = pixel - glm::vec2(view.x, view.y);
  if (inView.x < 0 || inView.y < 0 || inView.x >= static_cast<float>(view.width) ||
      inView.y >= static_cast<float>(view.height)) {
    return std::nullopt;
  }
  return inView * glm::vec2(gameSize) / glm::vec2(view.width, view.height);
}

std::string languageCode(std::string_view language, std::string_view country) {
  // A language may come as "zh", "zh-Hant", "zh_Hant_TW" or "zh-TW"; the parts after the first
  // are a script or a country.
  const std::string name = lower(language);
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= lets an empty name through once, which gives one empty part, so parts.front() below
  // exists.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("-_.@", start), name.size());
    parts.push_back(name.substr(start, end - start));
    if (end == name.size() || name[end] == '.' || name[end] == '@') break;  // encoding, modifier
    start = end + 1;
  }
  // This refers into parts, so it must not be read after the push_back below, which may move the
  // strings.
  const std::string& base = parts.front();
  if (base.empty() || base == "c" || base == "posix") return "en";
  if (base != "zh") return base;
  // The country is checked like the other parts, so "zh" with "TW" and "zh_Hant_TW" alone both end
  // as zh-Hant.
  parts.push_back(lower(country));
  for (const std::string& part : parts) {
    if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return "zh-Hant";
  }
  return "zh-Hans";
}

struct Window::Impl {
  glm::ivec2 game{0, 0};
  // This flag, imageStarted and the two null handles record how far create got, so that the
  // destructor undoes just the steps that succeeded.
  bool videoStarted = false;
  bool imageStarted = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;

  // Why the game is in the background; it comes back when all are cleared.
  bool minimised = false;
  bool hidden = false;
  bool unfocused = false;  // counts on phones only, where losing focus means leaving the game
  bool suspended = false;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  // Runs in the reverse order of create, also when create throws halfway, since the Impl already
  // owns whatever was opened by then.
  ~Impl() {
    renderer.reset();  // its GL objects go while the context still lives
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (imageStarted) IMG_Quit();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  [[nodiscard]] glm::ivec2 windowSize() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
  }
  [[nodiscard]] glm::ivec2 drawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
  }
  // Takes window coordinates for mouse and finger alike; a press on a bar maps to nothing and is
  // dropped.
  void press(glm::vec2 windowPoint, bool secondary, WindowEvents& events) const {
    if (auto screen = mapToGame(windowPoint, windowSize(), drawableSize(), game)) {
      events.presses.push_back({*screen, secondary});
    }
  }
  // Events report changes only, so the state is kept in the Impl's flags from one poll to the
  // next, while quit goes straight into this poll's result.
  void windowEvent(const SDL_WindowEvent& e, WindowEvents& events) {
    switch (e.event) {
      case SDL_WINDOWEVENT_CLOSE:
        events.quit = true;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        minimised = false;
        break;
      case SDL_WINDOWEVENT_HIDDEN:
        hidden = true;
        break;
      case SDL_WINDOWEVENT_SHOWN:
        hidden = false;
        break;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
      case SDL_WINDOWEVENT_FOCUS_LOST:
        unfocused = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        unfocused = false;
        break;
#endif
      default:
        break;
    }
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

std::unique_ptr<Window> Window::create(const WindowOptions& options) {
  if (options.width <= 0 || options.height <= 0) {
    throw std::runtime_error("bad screen size " + std::to_string(options.width) + "x" +
                             std::to_string(options.height));
  }
  auto impl = std::make_unique<Impl>();
  impl->game = {options.width, options.height};

  // The offscreen driver draws through EGL with no display at all. Otherwise the usual driver
  // choice stands, SDL_VIDEODRIVER included.
  if (options.offscreen) {
    // The override priority makes this win over an SDL_VIDEODRIVER set in the environment. The
    // driver is chosen when the video subsystem starts, so the hint has to come before that.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // A touch is taken as a touch and a click as a click; neither is turned into the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(sdlError("no display"));
  }
  impl->videoStarted = true;
  // With no window system SDL falls back to drivers that show nothing; a visible window that
  // nobody sees is a failure, unless SDL_VIDEODRIVER asked for it.
  const std::string driver =
      SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if (!options.offscreen && (driver == "offscreen" || driver == "dummy") &&
      SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    throw std::runtime_error("no display: no window system found (is DISPLAY set?)");
  }
  // A failure is not fatal here; the result only decides whether IMG_Quit is called later.
  impl->imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  // With ALLOW_HIGHDPI the drawable may have more pixels than the window has units, which is why
  // mapToGame takes both sizes.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (impl->window == nullptr) throw std::runtime_error(sdlError("cannot open a window"));
  impl->context = SDL_GL_CreateContext(impl->window);
  if (impl->context == nullptr) throw std::runtime_error(sdlError("no OpenGL ES 3.0"));
  if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0) {
    throw std::runtime_error(sdlError("no OpenGL ES 3.0"));
  }
  // The renderer makes GL objects, so it can only be built once the context is current.
  impl->renderer = std::make_unique<GlRenderer>(options.fontDir);
  const glm::ivec2 drawable = impl->drawableSize();
  impl->renderer->setViewport(drawable.x, drawable.y);

  // The constructor is private, so std::make_unique could not call it.
  auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
  if (!options.offscreen) window->setVsync(true);
  return window;
}

// Empties SDL's queue, so one call may return several presses. The viewport is set again on each
// call, which covers a resize without handling its event.
WindowEvents Window::poll() {
  Impl& w = *impl_;
  WindowEvents events;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        events.quit = true;
        break;
      case SDL_WINDOWEVENT:
        w.windowEvent(e.window, events);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        w.suspended = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        w.suspended = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Touches come as finger events; the mouse copies SDL makes of them would double them.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
          w.press({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                  e.button.button == SDL_BUTTON_RIGHT, events);
        }
        break;
      case SDL_FINGERDOWN: {
        // The counterpart of the check above: a finger event that SDL made from the mouse would
        // count the click twice.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const glm::vec2 size(w.windowSize());
        // Finger positions are fractions of the window, so (0.5, 0.25) in a 540x960 window is the
        // point (270, 240). A finger is never a secondary press.
        w.press(glm::vec2{e.tfinger.x, e.tfinger.y} * size, false, events);
        break;
      }
      default:
        break;
    }
  }
  const glm::ivec2 drawable = w.drawableSize();
  w.renderer->setViewport(drawable.x, drawable.y);
  // Any one reason is enough: a window both minimised and hidden stays in the background until
  // both flags are cleared.
  events.background = w.minimised || w.hidden || w.unfocused || w.suspended;
  return events;
}

void Window::present() { SDL_GL_SwapWindow(impl_->window); }

// The swap interval belongs to the current GL context. A refusal is only logged, and drawing goes
// on with the interval as it was.
void Window::setVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    spdlog::info("cannot turn vsync {}: {}", on ? "on" : "off", SDL_GetError());
  }
}

int Window::displayRefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
  // SDL gives 0 for an unspecified rate, the same value returned when the query fails.
  return std::max(0, mode.refresh_rate);
}

GlRenderer& Window::renderer() { return *impl_->renderer; }

void Window::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) spdlog::warn("cannot open {}: {}", url, SDL_GetError());
}

// SDL lists locales by preference, and only the first is used. The country may be null, and
// languageCode then gets an empty one.
std::string Window::systemLanguage() const {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return "en";
  std::string code = "en";
  if (locales[0].language != nullptr) {
    code =
        languageCode(locales[0].language, locales[0].country != nullptr ? locales[0].country : "");
  }
  // The list is the caller's to free, and its strings go with it; code already holds its own copy.
  SDL_free(locales);
  return code;
}

}  // namespace crosstap
