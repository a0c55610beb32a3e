// Stored keys: values of the wrong type, one commit a frame, refused commits that later frames
// take up, and frames that take up what another copy of the game stored.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs.h"

namespace crosstap {
namespace {

using Changes = std::vector<std::pair<std::string, StoredValue>>;

/// A save that keeps every commit it is asked for, and can refuse them.
class RecordingStore final : public StoreBackend {
 public:
  std::map<std::string, StoredValue> loadAll() override { return values; }
  bool commit(const Changes& changes) override {
    commits.push_back(changes);
    if (!accepting) return false;
    for (const auto& [key, value] : changes) values[key] = value;
    return true;
  }
  std::optional<std::map<std::string, StoredValue>> beginFrame() override {
    ++frames;
    return std::exchange(news, std::nullopt);
  }
  void endFrame() override { ++ended; }
  std::map<std::string, StoredValue> values;
  std::vector<Changes> commits;
  bool accepting = true;
  std::optional<std::map<std::string, StoredValue>> news;  // what another copy stored
  int frames = 0;
  int ended = 0;
};

std::map<std::string, StoredValue> asMap(const Changes& changes) {
  return {changes.begin(), changes.end()};
}

TEST(PrefsTest, ValueOfTheWrongTypeReadsAsTheDefault) {
  MemoryStore store;
  store.values = {{"plays", std::int64_t{7}},
                  {"speed", 1.25},
                  {"best", 2.5},                 // a float where an int belongs
                  {"volume", std::int64_t{3}}};  // an int where a float belongs
  Prefs prefs(store);
  EXPECT_EQ(prefs.getInt("plays", -1), 7);
  EXPECT_FLOAT_EQ(prefs.getFloat("speed", -1), 1.25F);
  EXPECT_EQ(prefs.getInt("best", -1), -1);
  EXPECT_FLOAT_EQ(prefs.getFloat("volume", 0.8F), 0.8F);

  // A write changes the type too: the key now holds a float.
  prefs.setFloat("plays", 4);
  EXPECT_EQ(prefs.getInt("plays", -1), -1);
  EXPECT_FLOAT_EQ(prefs.getFloat("plays"), 4);
}

TEST(PrefsTest, FrameWritesAreCommittedTogetherAndRefusedOnesByALaterFrame) {
  RecordingStore store;
  Prefs prefs(store);
  EXPECT_TRUE(prefs.commitFrame());
  EXPECT_TRUE(store.commits.empty()) << "nothing written, nothing to commit";

  prefs.setInt("plays", 1);
  prefs.setInt("plays", 2);
  prefs.setFloat("best", 3.5F);
  EXPECT_TRUE(prefs.commitFrame());
  ASSERT_EQ(store.commits.size(), 1U);
  EXPECT_EQ(asMap(store.commits[0]),
            (std::map<std::string, StoredValue>{{"best", 3.5}, {"plays", std::int64_t{2}}}));
  EXPECT_TRUE(prefs.commitFrame());
  EXPECT_EQ(store.commits.size(), 1U) << "a frame without writes commits nothing";

  // Refused twice, then taken: every write reaches the save, the newest value of a key winning.
  store.accepting = false;
  prefs.setInt("plays", 3);
  EXPECT_FALSE(prefs.commitFrame());
  EXPECT_EQ(prefs.getInt("plays"), 3);
  EXPECT_EQ(store.values.at("plays"), StoredValue{std::int64_t{2}});
  prefs.setInt("unlocked", 1);
  EXPECT_FALSE(prefs.commitFrame());
  store.accepting = true;
  prefs.setInt("plays", 4);
  EXPECT_TRUE(prefs.commitFrame());
  EXPECT_EQ(asMap(store.commits.back()),
            (std::map<std::string, StoredValue>{{"plays", std::int64_t{4}},
                                                {"unlocked", std::int64_t{1}}}));
  EXPECT_EQ(store.values,
            (std::map<std::string, StoredValue>{
                {"best", 3.5}, {"plays", std::int64_t{4}}, {"unlocked", std::int64_t{1}}}));
  const std::size_t commits = store.commits.size();
  EXPECT_TRUE(prefs.commitFrame());
  EXPECT_EQ(store.commits.size(), commits) << "once saved, nothing is committed again";
}

TEST(PrefsTest, WhileBehindAFrameCountsOnFromAnotherCopysKeysAndKeepsItsNewerOnes) {
  RecordingStore store;
  store.values = {{"playcount", std::int64_t{4}},
                  {"Bestscore", std::int64_t{10}},
                  {"Score", std::int64_t{3}},
                  {"Point", std::int64_t{100}},
                  {"best2", std::int64_t{10}}};
  Prefs prefs(store);
  store.accepting = false;
  prefs.addInt("playcount", 1);
  prefs.raiseInt("Bestscore", 12);
  prefs.raiseInt("best2", 12);
  prefs.raiseInt("best2", 8);  // below what it holds: no write
  prefs.setInt("Score", 12);
  prefs.addInt("Point", 12);
  EXPECT_EQ(prefs.getInt("playcount"), 5);
  EXPECT_EQ(prefs.getInt("best2"), 12);
  EXPECT_FALSE(prefs.commitFrame());

  // Meanwhile another copy finished a game of its own and unlocked a theme.
  store.values = {{"playcount", std::int64_t{6}}, {"Bestscore", std::int64_t{20}},
                  {"Score", std::int64_t{7}},     {"Point", std::int64_t{150}},
                  {"best2", std::int64_t{11}},    {"glassrelease", std::int64_t{1}}};
  store.news = store.values;
  prefs.beginFrame();
  const std::map<std::string, StoredValue> expected{
      {"playcount", std::int64_t{7}},   // both copies' games
      {"Bestscore", std::int64_t{20}},  // the other copy's better game
      {"best2", std::int64_t{12}},      // this copy's better game
      {"Score", std::int64_t{12}},      // this copy's game ended last
      {"Point", std::int64_t{162}},    {"glassrelease", std::int64_t{1}}};
  EXPECT_EQ(prefs.all(), expected);
  prefs.addInt("playcount", -1);  // and a continued game counts once
  store.accepting = true;
  EXPECT_TRUE(prefs.commitFrame());
  auto saved = expected;
  saved["playcount"] = std::int64_t{6};
  EXPECT_EQ(store.values, saved);
}

TEST(PrefsTest, AFrameTakesUpAnotherCopysKeysAndKeepsItsOwnUnsavedWrites) {
  RecordingStore store;
  store.values = {{"playcount", std::int64_t{4}}};
  Prefs prefs(store);
  prefs.setInt("Point", 7);  // written before the first frame, not yet committed

  store.news = std::map<std::string, StoredValue>{{"playcount", std::int64_t{5}},
                                                  {"Bestscore", std::int64_t{30}}};
  prefs.beginFrame();
  EXPECT_EQ(prefs.getInt("playcount"), 5) << "the other copy's game counts";
  EXPECT_EQ(prefs.getInt("Bestscore"), 30);
  EXPECT_EQ(prefs.getInt("Point"), 7) << "this copy's write is kept";
  prefs.setInt("playcount", prefs.getInt("playcount") + 1);
  EXPECT_TRUE(prefs.commitFrame());
  ASSERT_EQ(store.commits.size(), 1U);
  EXPECT_EQ(asMap(store.commits[0]),
            (std::map<std::string, StoredValue>{{"Point", std::int64_t{7}},
                                                {"playcount", std::int64_t{6}}}));

  // A frame that writes nothing still ends, and with no news nothing changes.
  prefs.beginFrame();
  EXPECT_TRUE(prefs.commitFrame());
  EXPECT_EQ(store.frames, 2);
  EXPECT_EQ(store.ended, 1);
  EXPECT_EQ(prefs.getInt("playcount"), 6);
}

}  // namespace
}  // namespace crosstap
