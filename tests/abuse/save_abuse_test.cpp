// The save under abuse: the game killed at random moments, and two copies on one data folder.
// The save must always open sound, hold every finished game, and never half of a game over.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "abuse/child.h"
#include "platform/sqlite_store.h"
#include "shared/keys.h"
#include "support/temp_folder.h"

namespace crosstap::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The stored keys as the driver reports them.
json asJson(const std::map<std::string, StoredValue>& values) {
  json store = json::object();
  for (const auto& [key, value] : values) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      store[key] = *integer;
    } else {
      store[key] = std::get<double>(value);
    }
  }
  return store;
}

/// What the save in `dir` holds, read the way the game reads it. The save must open without
/// being taken for damaged, and SQLite's own check must find nothing wrong.
json savedIn(const fs::path& dir) {
  const fs::path file = dir / "save.db";
  if (fs::exists(file)) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    EXPECT_STREQ(verdict, "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
  }
  std::string notice;
  std::string error;
  auto store = SqliteStore::open(dir.string(), notice, error);
  EXPECT_EQ(notice, "") << "the save was taken for damaged";
  if (!store) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  return asJson(store->loadAll());
}

/// The score on screen in a driver's answer.
int scoreIn(const json& answer) {
  for (const json& object : answer["objects"]) {
    if (object["name"] == "count" && object.contains("text")) {
      return std::stoi(object["text"].get<std::string>());
    }
  }
  return -1;
}

/// The live pair whose halves are closest, as a tap on its horizontal half, once they are near
/// enough to touch soon: pop's halves touch about 5.5 apart.
std::optional<std::string> closestPair(const json& answer) {
  std::map<std::string, std::array<std::optional<glm::vec2>, 2>> halves;
  for (const json& object : answer["objects"]) {
    const std::string name = object["name"];
    // "circleN(1)(Clone)" and "circleN(2)(Clone)"
    const auto open = name.find('(');
    if (!name.starts_with("circle") || !name.ends_with(")(Clone)") || open == std::string::npos)
      continue;
    const int half = name[open + 1] - '1';
    if (half < 0 || half > 1) continue;
    halves[name.substr(0, open)][half] = glm::vec2{object["x"], object["y"]};
  }
  std::optional<std::string> best;
  float nearest = 7;
  for (const auto& [slot, pair] : halves) {
    if (!pair[0] || !pair[1]) continue;
    const float d = glm::length(*pair[0] - *pair[1]);
    if (d < nearest) {
      nearest = d;
      best = "tap " + slot + "(1)(Clone)";
    }
  }
  return best;
}

/// One game of pop as a player who clears `points` pairs and then lets one go, on to the
/// continue offer: the commands, and the stored keys after each.
struct Script {
  std::vector<std::string> commands;
  std::vector<json> stores;
  std::size_t gameOver = 0;  // the first command whose answer holds the game over
  int score = 0;
};

// One frame of a thirtieth of a second.
constexpr const char* kFrame = "step 1 33";

std::vector<std::string> childArguments(const std::string& dataDir, int seed) {
  return {"--scene", "Main_pop", "--seed", std::to_string(seed), "--data-dir", dataDir};
}

Script playOneGame(const std::string& dataDir, int seed, int points, const std::string& log) {
  Script script;
  Child child(childArguments(dataDir, seed), log);
  EXPECT_TRUE(child.started());
  auto run = [&](const std::string& command) {
    const std::optional<json> answer = child.ask(command);
    EXPECT_TRUE(answer && !answer->contains("error")) << command;
    script.commands.push_back(command);
    script.stores.push_back(answer ? (*answer)["store"] : json());
    return answer.value_or(json::object());
  };
  json answer = run(kFrame);
  int afterGameOver = -1;
  for (int frame = 0; frame < 3000 && afterGameOver != 0; ++frame) {
    if (afterGameOver < 0 && answer["store"].contains(keys::kPlayCount)) {
      script.gameOver = script.commands.size() - 1;
      script.score = answer["store"].value(keys::kScore, -1);
      afterGameOver = 30;  // a second more, into the offer
    }
    if (afterGameOver > 0) --afterGameOver;
    if (afterGameOver < 0 && scoreIn(answer) < points) {
      if (const auto tap = closestPair(answer)) run(*tap);
    }
    answer = run(kFrame);
  }
  EXPECT_EQ(child.finish(), 0);
  EXPECT_GT(script.gameOver, 0U) << "the game never ended";
  EXPECT_EQ(script.score, points);
  return script;
}

int envInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

TEST(SaveAbuse, KilledAtRandomMomentsTheSaveHoldsAWholeFrameAndEveryFinishedGame) {
  ::signal(SIGPIPE, SIG_IGN);
  const TempFolder work("crosstap-abuse");
  const std::string log = (work.path() / "log.txt").string();
  constexpr int kSeed = 5;
  constexpr int kPoints = 3;
  // The game as it goes when nobody interrupts it, frame by frame.
  const fs::path reference = work.path() / "reference";
  const Script script = playOneGame(reference.string(), kSeed, kPoints, log);
  ASSERT_GT(script.gameOver, 0U);
  EXPECT_EQ(savedIn(reference), script.stores.back());
  EXPECT_EQ(script.stores.back()[keys::kBestScore], kPoints);

  const int kills = envInt("CROSSTAP_KILLS", 30);
  std::mt19937 random(envInt("CROSSTAP_KILL_SEED", 1));
  int landedAfterGameOver = 0;
  for (int kill = 0; kill < kills; ++kill) {
    // Half the kills fall anywhere in the game, half on the frames around its end.
    const std::size_t last = script.commands.size() - 1;
    const std::size_t at = kill % 2 == 0
                               ? std::uniform_int_distribution<std::size_t>(0, last)(random)
                               : std::uniform_int_distribution<std::size_t>(
                                     script.gameOver - 1, script.gameOver + 1)(random);
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random));
    SCOPED_TRACE("kill " + std::to_string(kill) + " at command " + std::to_string(at) + " + " +
                 std::to_string(delay.count()) + " us");

    const fs::path dir = work.path() / ("kill-" + std::to_string(kill));
    long answered = -1;  // the last command whose answer came back
    {
      Child child(childArguments(dir.string(), kSeed), log);
      ASSERT_TRUE(child.started());
      // The way there, with runs of frames in one command: the game is the same, and the
      // answers, long lists of objects, are fewer.
      for (std::size_t i = 0; i < at;) {
        std::size_t next = i + 1;
        std::string command = script.commands[i];
        if (command == kFrame) {
          while (next < at && script.commands[next] == kFrame) ++next;
          command = "step " + std::to_string(next - i) + " 33";
        }
        child.send(command);
        // Reading a long answer takes time; only the last one on the way is looked into.
        const auto line = child.readLine();
        ASSERT_TRUE(line.has_value());
        if (next == at) {
          ASSERT_EQ(json::parse(*line)["store"], script.stores[next - 1])
              << "the game went another way";
        }
        answered = static_cast<long>(next - 1);
        i = next;
      }
      child.send(script.commands[at]);
      std::this_thread::sleep_for(delay);
      child.kill();
      if (child.read()) answered = static_cast<long>(at);
    }

    // The save holds the keys of the last frame that answered, or of the one after it, which
    // may have been committed just before the kill: nothing in between.
    const json saved = savedIn(dir);
    const json before = answered < 0 ? json::object() : script.stores[answered];
    const json after = script.stores[std::min<std::size_t>(answered + 1, last)];
    EXPECT_TRUE(saved == before || saved == after)
        << "saved " << saved << "\nbefore " << before << "\nafter " << after;
    if (answered >= static_cast<long>(script.gameOver)) {
      ++landedAfterGameOver;
      EXPECT_EQ(saved.value(keys::kScore, -1), kPoints) << "a finished game's score was lost";
    }
  }
  // The kills did fall on both sides of the game over.
  if (kills >= 10) {
    EXPECT_GT(landedAfterGameOver, 0);
    EXPECT_LT(landedAfterGameOver, kills);
  }
}

TEST(SaveAbuse, TwoCopiesOnOneDataFolderEachKeepTheirGame) {
  ::signal(SIGPIPE, SIG_IGN);
  const TempFolder work("crosstap-abuse");
  const std::string log = (work.path() / "log.txt").string();
  // Each copy's game alone, for its score and the frame of its end.
  const Script first = playOneGame((work.path() / "alone-1").string(), 5, 4, log);
  const Script second = playOneGame((work.path() / "alone-2").string(), 9, 2, log);
  ASSERT_GT(first.gameOver, 0U);
  ASSERT_GT(second.gameOver, 0U);

  // Both at once on one folder, their frames interleaved, the first copy a little ahead so
  // that the two games end in different frames. The better game ends first: a copy that still
  // thinks the best is 0 would write its smaller score over it.
  const fs::path shared = work.path() / "shared";
  Child one(childArguments(shared.string(), 5), log);
  Child two(childArguments(shared.string(), 9), log);
  ASSERT_TRUE(one.started() && two.started());
  const std::size_t lead =
      second.gameOver < first.gameOver + 10 ? first.gameOver + 10 - second.gameOver : 0;
  const std::size_t rounds = std::max(first.commands.size(), second.commands.size() + lead);
  for (std::size_t i = 0; i < rounds; ++i) {
    // The answers are read, not looked into: the commands were checked when run alone.
    if (i < first.commands.size()) {
      one.send(first.commands[i]);
      ASSERT_TRUE(one.readLine().has_value());
    }
    if (i >= lead && i - lead < second.commands.size()) {
      two.send(second.commands[i - lead]);
      ASSERT_TRUE(two.readLine().has_value());
    }
  }
  EXPECT_EQ(one.finish(), 0);
  EXPECT_EQ(two.finish(), 0);

  const json saved = savedIn(shared);
  EXPECT_EQ(saved.value(keys::kPlayCount, 0), 2) << "a game went uncounted: " << saved;
  EXPECT_EQ(saved.value(keys::kBestScore, 0), 4) << "the best game was written over: " << saved;
  EXPECT_EQ(saved.value(keys::kScore, -1), 2) << "the last game's score is the later one's";
}

/// Whether a copy of the game holds the save's write lock now.
bool saveHeld(const fs::path& dir) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2((dir / "save.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  const bool held = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
  if (!held) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return held;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SaveAbuse, ACopyHoldingTheSavePastTheOthersWaitLosesNoGameOfEither) {
  ::signal(SIGPIPE, SIG_IGN);
  const TempFolder work("crosstap-abuse");
  const std::string logOne = (work.path() / "one.txt").string();
  const std::string logTwo = (work.path() / "two.txt").string();
  const Script second = playOneGame((work.path() / "alone").string(), 9, 2, logTwo);
  ASSERT_GT(second.gameOver, 0U);
  fs::remove(logTwo);

  const fs::path shared = work.path() / "shared";
  Child one(childArguments(shared.string(), 5), logOne);
  Child two(childArguments(shared.string(), 9), logTwo);
  ASSERT_TRUE(one.started() && two.started());
  // The second copy plays up to its game over.
  for (std::size_t i = 0; i < second.gameOver; ++i) {
    two.send(second.commands[i]);
    ASSERT_TRUE(two.readLine().has_value());
  }
  // The first copy plays a game in frames of a millisecond, many seconds of frames, untouched:
  // it is stopped in the middle of a frame, holding the save, before its game ends.
  one.send("step 20000 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  bool held = false;
  for (int attempt = 0; attempt < 1000 && !held; ++attempt) {
    one.stop();
    held = saveHeld(shared);
    if (!held) {
      one.resume();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ASSERT_TRUE(held) << "the first copy was never caught holding the save";
  ASSERT_FALSE(savedIn(shared).contains(keys::kPlayCount)) << "the first game ended too soon";

  // The second copy's game over and the frame after it find the save held past their waits:
  // the game is not yet saved, and the copy says so once.
  std::size_t next = second.gameOver;
  for (; next < second.gameOver + 2; ++next) {
    two.send(second.commands[next]);
    const auto answer = two.read();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ((*answer)["store"].value(keys::kPlayCount, 0), 1);
  }
  EXPECT_FALSE(savedIn(shared).contains(keys::kPlayCount));
  EXPECT_EQ(occurrences(fileText(logTwo), "cannot save just now"), 1U) << fileText(logTwo);

  // The first copy goes on and ends its game, counting it on a save without the second's game.
  one.resume();
  const auto oneAnswer = one.read();
  ASSERT_TRUE(oneAnswer.has_value());
  EXPECT_EQ((*oneAnswer)["store"].value(keys::kPlayCount, 0), 1) << "the first game never ended";
  EXPECT_EQ(savedIn(shared).value(keys::kPlayCount, 0), 1);

  // The second copy's next frames save its game on top of the first's.
  for (; next < second.commands.size(); ++next) {
    two.send(second.commands[next]);
    ASSERT_TRUE(two.readLine().has_value());
  }
  EXPECT_EQ(one.finish(), 0);
  EXPECT_EQ(two.finish(), 0);
  const json saved = savedIn(shared);
  EXPECT_EQ(saved.value(keys::kPlayCount, 0), 2) << "a game went uncounted: " << saved;
  EXPECT_EQ(saved.value(keys::kBestScore, 0), second.score) << saved;
  const std::string said = fileText(logTwo);
  EXPECT_EQ(occurrences(said, "cannot save just now"), 1U) << said;
  EXPECT_EQ(occurrences(said, "saved again"), 1U) << said;
  EXPECT_EQ(fileText(logOne), "") << "the first copy always had the save";
}

TEST(SaveAbuse, TwoCopiesPlayingAtOnceTakeTurnsFrameByFrame) {
  ::signal(SIGPIPE, SIG_IGN);
  const TempFolder work("crosstap-abuse");
  const std::string log = (work.path() / "log.txt").string();
  // The same game in both, on the same clock: their round starts and game overs fall on the
  // same frames at nearly the same moment, the worst case for a count kept in each copy.
  const std::vector<std::string> arguments = {"--scene",    "Main_glass4", "--seed",   "4",
                                              "--data-dir", work.str(),    "--verbose"};
  Child one(arguments, log);
  Child two(arguments, log);
  ASSERT_TRUE(one.started() && two.started());
  constexpr int kFrames = 400;  // past the game over, which comes within 300 frames
  for (int i = 0; i < kFrames; ++i) {
    one.send("step 1 33");
    two.send("step 1 33");
  }
  std::array<std::string, 2> last;
  for (int i = 0; i < kFrames; ++i) {
    for (int copy = 0; copy < 2; ++copy) {
      const auto answer = (copy == 0 ? one : two).readLine();
      ASSERT_TRUE(answer.has_value());
      last[copy] = *answer;
    }
  }
  EXPECT_EQ(one.finish(), 0);
  EXPECT_EQ(two.finish(), 0);
  for (const std::string& answer : last) EXPECT_EQ(json::parse(answer)["faults"], 0);

  const json saved = savedIn(work.path());
  EXPECT_EQ(saved.value(keys::kPlayCount, 0), 2) << saved;
  EXPECT_EQ(saved.value("glassplaycount", 0), 2) << saved;
  std::ifstream logFile(log);
  const std::string written(std::istreambuf_iterator<char>(logFile), {});
  EXPECT_EQ(written.find("cannot save"), std::string::npos);
}

TEST(SaveAbuse, CopiesStartingAtOnceNeverTakeTheSaveForDamaged) {
  ::signal(SIGPIPE, SIG_IGN);
  const TempFolder work("crosstap-abuse");
  const std::string log = (work.path() / "log.txt").string();
  // The first frames write at once, while the save is still being made: the moment when a copy
  // finding the file busy could take it for damaged and put it aside.
  for (int attempt = 0; attempt < 25; ++attempt) {
    const fs::path dir = work.path() / std::to_string(attempt);
    std::vector<std::unique_ptr<Child>> copies;
    for (int seed = 1; seed <= 3; ++seed) {
      copies.push_back(std::make_unique<Child>(childArguments(dir.string(), seed), log));
      copies.back()->send("step 5 33");
    }
    for (auto& copy : copies) EXPECT_EQ(copy->finish(), 0);
    for (const auto& entry : fs::directory_iterator(dir)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with("save.db.damaged"))
          << "a sound save was put aside, attempt " << attempt;
    }
  }
  std::ifstream logFile(log);
  const std::string said(std::istreambuf_iterator<char>(logFile), {});
  EXPECT_EQ(said, "") << "every copy should have opened the save quietly";
}

}  // namespace
}  // namespace crosstap::testing
