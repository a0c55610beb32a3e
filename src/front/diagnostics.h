#pragma once

// The diagnostics: heap and frame-rate overlay, fever-flag mirror, screenshot button, timers,
// loaders, the device log, music tests and the digital title's video highlight.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/colour.h"
#include "engine/handle.h"
#include "shared/game_state.h"

namespace crosstap {

/// The bytes the process has allocated on its heap now, from the C allocator's own count
/// (mallinfo2: bytes in use in the arenas plus blocks mapped on their own).
std::int64_t processHeapBytes();

/// The heap as the overlay sees it. There is no collector: a fall in the allocated bytes
/// between two readings counts as a collection.
class HeapMeter {
 public:
  using Reader = std::function<std::int64_t()>;

  explicit HeapMeter(Reader read = processHeapBytes) : read_(std::move(read)) {}
  /// Reads the heap once; a reading below the last one counts a collection.
  std::int64_t read();
  [[nodiscard]] int collections() const { return collections_; }

 private:
  Reader read_;
  std::int64_t last_ = -1;
  int collections_ = 0;
};

/// `keisoku`: an overlay of the heap and the frame rate in the top-left corner, kept over
/// scene loads; a later copy removes itself.
class keisoku final : public Behaviour {
 public:
  // The box and the label, in pixels of the screen from its top-left corner.
  static constexpr float kBoxX = 5, kBoxY = 5, kBoxWidth = 310, kBoxHeight = 80;
  static constexpr float kBoxHeightWithFps = 96;
  static constexpr double kIntervalSeconds = 0.3;

  explicit keisoku(bool showFPS = false, HeapMeter heap = HeapMeter{})
      : showFPS(showFPS), heap_(std::move(heap)) {}

  void start() override;
  /// The immediate-mode drawing of the overlay: measures, then writes the box and the label.
  void update() override;

  bool show = true;
  bool showFPS;

  /// The overlay's text as last built.
  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] std::int32_t peakAlloc() const { return peakAlloc_; }
  [[nodiscard]] std::int32_t allocRate() const { return allocRate_; }
  [[nodiscard]] std::int32_t collectAlloc() const { return collectAlloc_; }
  [[nodiscard]] float delta() const { return delta_; }
  [[nodiscard]] float lastDeltaTime() const { return lastDeltaTime_; }

 private:
  void draw();

  HeapMeter heap_;
  bool copy_ = false;  // a later copy, on its way out
  float lastCollect_ = 0;
  float lastCollectNum_ = 0;
  float delta_ = 0;
  float lastDeltaTime_ = 0;
  std::int32_t allocRate_ = 0;
  std::int32_t lastAllocMemory_ = 0;
  float lastAllocSet_ = -9999;
  std::int32_t allocMem_ = 0;
  std::int32_t collectAlloc_ = 0;
  std::int32_t peakAlloc_ = 0;
  std::string text_;
};

/// `over`: a mirror of the pop round's per-slot fever-pair flags, kept over scene loads for
/// inspection while the game runs; a later copy removes itself.
class over final : public Behaviour {
 public:
  explicit over(const GameState& game) : game_(&game) {}
  void start() override;
  void update() override;

  [[nodiscard]] const PerSlot<int>& feaverappear() const { return feaverappear_; }
  [[nodiscard]] const PerSlot<bool>& misses() const { return over_; }

 private:
  const GameState* game_;
  bool copy_ = false;
  PerSlot<int> feaverappear_{};
  PerSlot<bool> over_{};
};

/// The screenshot file, in the game's data folder; every capture overwrites it.
inline constexpr std::string_view kScreenshotFile = "Screenshot.png";

/// Screenshot button (`scho`, `scsyo`): counts its presses, and from the second on asks for a
/// capture of the screen into "Screenshot.png".
class ScreenshotButton final : public Behaviour {
 public:
  using Capture = std::function<void(std::string_view file)>;
  explicit ScreenshotButton(Capture capture) : capture_(std::move(capture)) {}

  void onClick();
  [[nodiscard]] int presses() const { return a_; }

 private:
  Capture capture_;
  int a_ = 0;
};

/// `zikankeisoku`: counts the seconds of its own object's life.
class zikankeisoku final : public Behaviour {
 public:
  void update() override;
  [[nodiscard]] float mTime() const { return mTime_; }

 private:
  float mTime_ = 0;
};

/// `duration`: counts the seconds since it first started, over scene loads; a later copy
/// removes itself, so the count runs at the speed of the clock.
class duration final : public Behaviour {
 public:
  void start() override;
  void update() override;
  [[nodiscard]] float durationcount() const { return durationcount_; }

 private:
  bool copy_ = false;
  float durationcount_ = 0;
};

/// `load`: a scene loader for a scene of its own.
class load final : public Behaviour {
 public:
  static constexpr const char* kScene = "piano_main";
  void loading();
};

/// `device`: logs the system language's name, and whether it is Japanese.
class device final : public Behaviour {
 public:
  void start() override;
  /// The engine's name for a language code: "Japanese", "English" ...; the code itself when
  /// it has none.
  static std::string languageName(std::string_view code);
};

/// `fps`: asks for 90 frames a second.
class fps final : public Behaviour {
 public:
  static constexpr int kFrameRate = 90;
  void start() override;
};

/// `BGM_syokigamen`: starts the pop title music, leaving the title starters' flags alone.
class BGM_syokigamen final : public Behaviour {
 public:
  void start() override;
};

/// `bgm`: raises the pitch of its object's own audio source a little every frame, with no
/// upper limit; `clip`, when given, loops on it.
class bgm final : public Behaviour {
 public:
  static constexpr float kPitchStep = 0.0001F;
  explicit bgm(std::string clip = {}) : clip_(std::move(clip)) {}
  bgm(const bgm&) = delete;
  bgm& operator=(const bgm&) = delete;
  ~bgm() override;

  void start() override;
  void update() override;
  [[nodiscard]] float PitchF() const { return PitchF_; }

 private:
  std::string clip_;
  AudioService* audio_ = nullptr;
  SourceId source_ = -1;
  float PitchF_ = 1;
};

/// The digital title's video highlight: while it shows, `image11` takes the colour at 200/255,
/// `image10` fades out from 100/255 by 0.01 a frame, and the rectangle `rt` grows by 20 units
/// each way a frame.
class VideoHighlight final : public Behaviour {
 public:
  static constexpr float kImage11Alpha = 200.0F / 255.0F;
  static constexpr float kFadeStep = 0.01F;
  static constexpr float kGrowth = 20;

  VideoHighlight(ObjectId image10, ObjectId image11, ObjectId rt, Colour colour)
      : image10_(image10), image11_(image11), rt_(rt), colour_(colour) {}
  void update() override;

  bool videoappear = true;
  [[nodiscard]] float enalpha() const { return enalpha_; }

 private:
  ObjectId image10_, image11_, rt_;
  Colour colour_;
  float enalpha_ = 100.0F / 255.0F;
};

}  // namespace crosstap
