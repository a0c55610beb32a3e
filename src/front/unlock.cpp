// The unlock rules: each theme's milestone, the order a title tests the others in, and the lock
// captions in the device's language.

#include "front/unlock.h"

#include "shared/keys.h"

namespace crosstap {

// Turns the stored release flags, game count and best score into the answer to which themes a
// player has earned but not yet opened. `UnlockState::read` copies the values once, using the keys
// named here; `milestone` tests the copies, and `pending` joins that test with the release flag.
// The two redirect lists put the other themes in order for a title to test, and the caption lookup
// maps a language code to a row of a fixed table. Nothing here writes to the stored keys.
const char* releaseKey(Theme theme) {
  switch (theme) {
    case Theme::Glass:
      return keys::kGlassRelease;
    case Theme::Cyber:
      return keys::kCyberRelease;
    case Theme::Digital:
      return keys::kDigitalRelease;
    case Theme::Neon:
      return keys::kNeonRelease;
    case Theme::Pop:
      break;
  }
  return "";
}

UnlockState UnlockState::read(const Prefs& prefs) {
  UnlockState state;
  // Pop has no release key, so its flag is set by hand and the loop leaves it out.
  state.release[indexOf(Theme::Pop)] = 1;
  for (Theme theme : {Theme::Glass, Theme::Cyber, Theme::Digital, Theme::Neon}) {
    state.release[indexOf(theme)] = prefs.getInt(releaseKey(theme));
  }
  state.playcount = prefs.getInt(keys::kPlayCount);
  state.bestscore = prefs.getInt(keys::kBestScore);
  return state;
}

bool UnlockState::milestone(Theme theme) const {
  switch (theme) {
    case Theme::Pop:
      return true;
    case Theme::Glass:
      return playcount >= 1;
    case Theme::Neon:
      return bestscore >= 80;
    case Theme::Cyber:
      return bestscore >= 120;
    case Theme::Digital:
      return playcount >= 50;
  }
  return false;
}

// Several themes can be pending at once: a best of 130 with no flag set makes both neon and cyber
// pending, and the order of the redirect list then decides. Any flag other than 0 counts as
// released.
bool UnlockState::pending(Theme theme) const {
  return theme != Theme::Pop && milestone(theme) && releaseOf(theme) == 0;
}

std::vector<Theme> redirectsBeforeStart(Theme title) {
  using enum Theme;
  switch (title) {
    case Pop:
      return {Glass, Cyber, Neon, Digital};
    case Glass:
      return {Cyber, Neon, Digital};
    case Cyber:
      return {Neon, Glass, Digital};
    case Digital:
      return {Glass, Cyber, Neon};
    case Neon:
      return {Glass, Cyber, Digital};
  }
  return {};
}

// Pop has no lock to break, hence its empty list. Glass and digital test neon first here, unlike
// in their lists before the start.
std::vector<Theme> redirectsAfterLock(Theme title) {
  using enum Theme;
  switch (title) {
    case Glass:
      return {Neon, Cyber, Digital};
    case Cyber:
      return {Neon, Glass, Digital};
    case Digital:
      return {Neon, Glass, Cyber};
    case Neon:
      return {Glass, Cyber, Digital};
    case Pop:
      break;
  }
  return {};
}

namespace {

/// The caption languages, in the order they are tested; any other language reads English.
enum class CaptionLanguage : std::uint8_t {
  // The values index `kRows` in `unlockCaption`, so the order here and the order of the rows must
  // change together.
  Japanese,
  English,
  Simplified,
  Traditional,
  Russian,
  Chinese,
  Korean
};

CaptionLanguage captionLanguageOf(std::string_view code) {
  auto is = [&](std::string_view base) {
    // The base must end the code or be followed by a separator: "ja" and "ja-JP" match, "jav" does
    // not.
    return code == base || (code.size() > base.size() && code.starts_with(base) &&
                            (code[base.size()] == '-' || code[base.size()] == '_'));
  };
  if (is("ja")) return CaptionLanguage::Japanese;
  if (is("en")) return CaptionLanguage::English;
  // These exact codes must be tested before the general "zh" below, which would otherwise take
  // them all.
  if (code == "zh-Hans" || code == "zh_CN" || code == "zh-CN" || code == "zh-SG") {
    return CaptionLanguage::Simplified;
  }
  if (code == "zh-Hant" || code == "zh_TW" || code == "zh-TW" || code == "zh-HK") {
    return CaptionLanguage::Traditional;
  }
  if (is("ru")) return CaptionLanguage::Russian;
  if (is("zh")) return CaptionLanguage::Chinese;
  if (is("ko")) return CaptionLanguage::Korean;
  return CaptionLanguage::English;
}

}  // namespace

std::string_view unlockCaption(Theme theme, std::string_view language) {
  // Columns: glass, cyber, digital, neon.
  struct Row {
    std::string_view glass, cyber, digital, neon;
  };
  static constexpr Row kRows[] = {
      {"初回プレイ後", "120ポイントに到達", "50回プレイする", "80ポイントに到達"},
      {"First play", "Reach 120 points", "Play 50 times", "Reach 80 points"},
      {"先玩", "达到120分", "玩50次", "请达到80分"},
      {"先玩", "達到120分", "玩50次", "請達到80分"},
      {"Первая игра", "Достигните 120 очков", "Играть 50 раз", "Пожалуйста, достигайте 80 баллов"},
      {"先玩", "达到120分", "玩50次", "请达到80分"},
      {"첫 번째 재생", "도달 범위 120 점", "50 번 플레이", "80 포인트에 도달하라"},
  };
  // "ko-KR" gives Korean, value 6, and so the seventh row. The numbers in the captions repeat the
  // limits in `milestone`; a changed limit needs both.
  const Row& row = kRows[static_cast<std::size_t>(captionLanguageOf(language))];
  switch (theme) {
    case Theme::Glass:
      return row.glass;
    case Theme::Cyber:
      return row.cyber;
    case Theme::Digital:
      return row.digital;
    case Theme::Neon:
      return row.neon;
    case Theme::Pop:
      break;
  }
  return {};
}

}  // namespace crosstap
