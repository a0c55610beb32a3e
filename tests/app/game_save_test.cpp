// The game over a save that refuses its commits for a while: what it says, and what it still saves
// as it ends.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "engine/audio.h"
#include "shared/keys.h"
#include "support/play.h"

namespace crosstap::testing {
namespace {

/// A save that can be told to refuse every commit.
class RefusingStore final : public StoreBackend {
 public:
  std::map<std::string, StoredValue> loadAll() override { return values; }
  bool commit(const std::vector<std::pair<std::string, StoredValue>>& changes) override {
    if (refusing) return false;
    for (const auto& [key, value] : changes) values[key] = value;
    return true;
  }
  std::map<std::string, StoredValue> values;
  bool refusing = true;
};

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(GameSave, SaysOnceThatItCannotSaveAndGivesWhatIsPendingALastTryAsItEnds) {
  SilentAudio audio;
  RefusingStore store;
  NoLinks links;
  ::testing::internal::CaptureStderr();
  {
    // The glass round counts its start in its first frame.
    Game game(settingsFor("Main_glass4"), audio, store, links, {});
    std::string error;
    ASSERT_TRUE(game.start(error)) << error;
    for (int frame = 0; frame < 3; ++frame) game.frame(1.0F / 60, std::nullopt);
    EXPECT_EQ(game.prefs().getInt(keys::kGlassPlays), 1);
    EXPECT_TRUE(store.values.empty());
    store.refusing = false;
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(said, "cannot save just now"), 1U) << said;
  EXPECT_EQ(occurrences(said, "saved again"), 1U) << said;
  EXPECT_EQ(store.values.at(keys::kGlassPlays), StoredValue{std::int64_t{1}})
      << "the game's last writes were lost as it ended";

  // A save that never takes them: the game says so as it ends.
  RefusingStore never;
  ::testing::internal::CaptureStderr();
  {
    Game game(settingsFor("Main_glass4"), audio, never, links, {});
    std::string error;
    ASSERT_TRUE(game.start(error)) << error;
    game.frame(1.0F / 60, std::nullopt);
  }
  const std::string lost = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(lost, "cannot save just now"), 1U) << lost;
  EXPECT_EQ(occurrences(lost, "the last of the play is not saved"), 1U) << lost;
  EXPECT_TRUE(never.values.empty());
}

}  // namespace
}  // namespace crosstap::testing
