// The diagnostic behaviours at work, and reading the heap's size from the C allocator.

#include "front/diagnostics.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/world.h"
#include "services/sound_manager.h"

namespace crosstap {

namespace {

/// Whether `self` is a later copy of a service of type T that another object already holds;
/// the survivor is kept over scene loads.
template <typename T>
bool keepFirstCopy(World& world, Object& self) {
  // The scan counts self as well, so a total of one means it stands alone. The result is true for
  // the object that stays, which is why callers set copy_ from its negation.
  int copies = 0;
  world.forEach([&copies](const Object& object) {
    if (object.find<T>() != nullptr) ++copies;
  });
  if (copies > 1) {
    world.destroy(self.id());
    return false;
  }
  // Only the object that stays is marked to outlive scene loads.
  self.persistent = true;
  return true;
}

// Decimal megabytes: 52,428,800 bytes read as 52.4.
float megabytes(std::int32_t bytes) { return static_cast<float>(bytes) / 1000000.0F; }

}  // namespace

std::int64_t processHeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  // The signed result lets HeapMeter use -1 for "no reading yet".
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

std::int64_t HeapMeter::read() {
  const std::int64_t now = read_();
  // The first reading never counts, because last_ starts at -1. Readings of 50, 60 and 40 million
  // count one collection, at the third.
  if (last_ >= 0 && now < last_) ++collections_;
  last_ = now;
  return now;
}

// --- keisoku ---

void keisoku::start() {
  World& w = world();
  Object& own = self();
  if (!keepFirstCopy<keisoku>(w, own)) {
    // update() can still be called on the copy, and this flag keeps it from measuring or drawing.
    copy_ = true;
    return;
  }
  own.space = Space::Canvas;
  own.layer = CanvasLayer::Front;
  // The box and label start without size or words; draw() fills them in every frame.
  own.image =
      Image{{.shape = Shape::Square, .colour = rgb(0x2A3140, 0.85F), .detail = 0.04F}, {0, 0}, 1};
  own.text = Text{"", 0, rgb(0xF2F4F8), FontFace::Regular, 0};
}

void keisoku::update() {
  if (copy_) return;
  World& w = world();
  Object& own = self();
  // Hiding also pauses the measuring, so the first reading after a pause is compared with the last
  // one before it.
  if (!show) {
    if (own.image) own.image->look.colour.a = 0;
    if (own.text) own.text->text.clear();
    return;
  }
  const auto realtime = static_cast<float>(w.time().now);
  const float frameTime = w.time().deltaTime;

  const std::int64_t bytes = heap_.read();
  const auto collections = static_cast<float>(heap_.collections());
  // This must run before allocMem_ is refreshed, so that collectAlloc_ keeps the size from before
  // the fall: 60 million then 40 million stores 60. The first delta_ is counted from time 0, later
  // ones from the previous fall.
  if (collections != lastCollectNum_) {
    lastCollectNum_ = collections;
    delta_ = realtime - lastCollect_;
    lastCollect_ = realtime;
    lastDeltaTime_ = frameTime;
    collectAlloc_ = allocMem_;
  }
  allocMem_ = static_cast<std::int32_t>(bytes);
  peakAlloc_ = std::max(peakAlloc_, allocMem_);
  // lastAllocSet_ starts far in the past, so the first shown frame samples at once, and its growth
  // is the whole heap because lastAllocMemory_ is still 0. The figure is bytes gained between
  // samples, not divided by the time.
  if (realtime - lastAllocSet_ > kIntervalSeconds) {
    const std::int32_t grown = allocMem_ - lastAllocMemory_;
    lastAllocMemory_ = allocMem_;
    lastAllocSet_ = realtime;
    if (grown >= 0) allocRate_ = grown;  // a fall is a collection, not a rate
  }

  text_ = fmt::format("Currently allocated\t\t\t{:.0f}mb\n", megabytes(allocMem_));
  text_ += fmt::format("Peak allocated\t\t\t\t{:.0f}mb (last\tcollect {:.0f} mb)\n",
                       megabytes(peakAlloc_), megabytes(collectAlloc_));
  text_ += fmt::format("Allocation rate\t\t\t\t{:.1f}mb\n", megabytes(allocRate_));
  text_ += fmt::format("Collection frequency\t\t{:.2f}s\n", delta_);
  text_ += fmt::format("Last collect delta\t\t\t{:.3f}s ({:.1f} fps)", lastDeltaTime_,
                       1 / lastDeltaTime_);
  if (showFPS) text_ += fmt::format("\n{:.1f} fps", 1 / frameTime);
  draw();
}

void keisoku::draw() {
  World& w = world();
  Object& own = self();
  // Pixels of the screen from its top-left corner to canvas units from its centre, y up.
  const float unitsPerPixel = Camera::kCanvasWidth / static_cast<float>(w.camera().screenWidth());
  const float height = showFPS ? kBoxHeightWithFps : kBoxHeight;
  // Positions refer to the box's centre, so half its size is added to the corner: (160, 45)
  // pixels, or (160, 53) with the frame-rate line.
  const glm::vec2 centrePixels{kBoxX + kBoxWidth / 2, kBoxY + height / 2};
  // Pixels run down from the top and canvas units run up from the middle, hence the subtraction
  // for y.
  own.transform.position = {centrePixels.x * unitsPerPixel - Camera::kCanvasWidth / 2,
                            w.camera().canvasHeight() / 2 - centrePixels.y * unitsPerPixel, 0};
  if (own.image) own.image->size = glm::vec2{kBoxWidth, height} * unitsPerPixel;
  if (own.text) {
    // One line to every sixteen pixels of the box, as the box was measured for.
    constexpr float kLinePixels = 16;
    // Letters are 0.78 of a line, 12.48 pixels. Heights of 80 and 96 hold the five or six lines
    // update() builds, so a new line there needs a taller box.
    constexpr float kFontPerLine = 0.78F;
    own.text->text = text_;
    own.text->fontSize = kLinePixels * kFontPerLine * unitsPerPixel;
    // Leaves 5 pixels free at each side: 310 - 2 × 5 = 300.
    own.text->maxWidth = (kBoxWidth - 2 * (10 - kBoxX)) * unitsPerPixel;
  }
}

// --- over ---

void over::start() { copy_ = !keepFirstCopy<over>(world(), self()); }

void over::update() {
  if (copy_) return;
  // Both sets are copied every frame, so readers see the flags as they stood at this object's last
  // update.
  feaverappear_ = game_->rounds[indexOf(Theme::Pop)].feaverappear;
  over_ = game_->rounds[indexOf(Theme::Pop)].over;
}

// --- the small ones ---

void ScreenshotButton::onClick() {
  a_ += 1;
  // The first press only counts; each later one captures. An empty capture_ would throw
  // std::bad_function_call here.
  if (a_ >= 2) capture_(kScreenshotFile);
}

void zikankeisoku::update() { mTime_ += world().time().deltaTime; }

void duration::start() { copy_ = !keepFirstCopy<duration>(world(), self()); }

void duration::update() {
  if (copy_) return;
  // Sums frame times, so the count starts from 0 at the first update of the copy that stays.
  durationcount_ += world().time().deltaTime;
}

void load::loading() { world().loadScene(kScene); }

std::string device::languageName(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kNames{{
      {"ja", "Japanese"},
      {"en", "English"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh", "Chinese"},
      {"ru", "Russian"},
      {"ko", "Korean"},
      {"fr", "French"},
      {"de", "German"},
      {"es", "Spanish"},
      {"it", "Italian"},
      {"pt", "Portuguese"},
  }};
  for (const auto& [known, name] : kNames) {
    // Codes must match in full, so "zh-Hans" is not taken for "zh", and "en-US" comes back
    // unchanged.
    if (known == code) return std::string(name);
  }
  return std::string(code);
}

void device::start() {
  const std::string name = languageName(world().device().language);
  spdlog::info("{}", name);
  spdlog::info("{}", name == "Japanese" ? "日本語だよ" : "他の言語だよ");
}

void fps::start() { world().setTargetFrameRate(kFrameRate); }

void BGM_syokigamen::start() {
  // Without a sound manager for this theme, the title simply stays silent.
  if (SoundManager* service = SoundManager::Instance(world(), Theme::Pop)) service->PlayBGM(0);
}

bgm::~bgm() {
  // audio_ is null until start() has run, so an object destroyed earlier has no source to release.
  // Copying is deleted because two owners would destroy the same source.
  if (audio_ != nullptr) audio_->destroySource(source_);
}

void bgm::start() {
  audio_ = &world().audio();
  source_ = audio_->createSource();
  // With no clip the source exists but plays nothing, and update() still raises its pitch.
  if (!clip_.empty()) audio_->play(source_, audio_->clip(clip_, /*stream=*/true), /*loop=*/true);
}

void bgm::update() {
  // From 1, the pitch takes about 10,000 frames to reach 2. start() must have run first, as audio_
  // is used unchecked.
  PitchF_ += kPitchStep;
  audio_->setPitch(source_, PitchF_);
}

void VideoHighlight::update() {
  if (!videoappear) return;
  World& w = world();
  if (Object& image11 = w.at(image11_); image11.image) {
    image11.image->look.colour = colour_.withAlpha(kImage11Alpha);
  }
  // Falls from about 0.392 and passes zero on the 40th frame, by which time the rectangle has
  // grown by 800 units each way. While videoappear is false, both hold still.
  enalpha_ -= kFadeStep;
  if (Object& image10 = w.at(image10_); image10.image) {
    image10.image->look.colour = colour_.withAlpha(enalpha_);
  }
  if (Object& rt = w.at(rt_); rt.image) rt.image->size += glm::vec2{kGrowth, kGrowth};
}

}  // namespace crosstap
