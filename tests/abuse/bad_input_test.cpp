// Bad surroundings as a user meets them: no display, no sound card, a damaged save, a data
// folder that cannot be written, stored values of the wrong type. Each gets its one clear line;
// the ones the game can live with are played through.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/flac_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
  int exitCode = -1;
  std::string err;            // standard error: the game's own lines
  std::vector<json> answers;  // the driver's answers on standard output
};

/// This test program's own folder, removed with all the tests made in it as the program ends.
fs::path scratch() {
  static const crosstap::testing::TempFolder folder("crosstap-badinput");
  return folder.path();
}

/// Runs `command` (a shell line) in the build folder with `input` on standard input.
Outcome run(const std::string& command, const std::string& input = "") {
  const fs::path in = scratch() / "input.txt";
  const fs::path err = scratch() / "stderr.txt";
  std::ofstream(in) << input;
  const std::string line = std::string("cd ") + CROSSTAP_BINARY_DIR + " && " + command + " < " +
                           in.string() + " 2> " + err.string();
  Outcome outcome;
  FILE* pipe = ::popen(line.c_str(), "r");
  std::array<char, 1 << 16> buffer{};
  std::string out;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  const int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream errors(err);
  outcome.err.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
  std::istringstream lines(out);
  for (std::string text; std::getline(lines, text);) {
    outcome.answers.push_back(json::parse(text, nullptr, /*allow_exceptions=*/false));
  }
  return outcome;
}

long lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

fs::path freshDataDir(const std::string& name) {
  fs::path dir = scratch() / name;
  fs::remove_all(dir);
  return dir;
}

void writeSave(const fs::path& dir, const std::string& sql) {
  fs::create_directories(dir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, ("CREATE TABLE prefs(key TEXT PRIMARY KEY, value);" + sql).c_str(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// What a game with nothing pressed stores at its end: the driver runs to the game over.
const char* const kOneGame = "step 600 33\n";

TEST(BadInput, DamagedSaveIsKeptAsideSaidOnceAndAFreshOneIsPlayedAndKept) {
  const fs::path data = freshDataDir("damaged");
  fs::create_directories(data);
  const std::string garbage = "this is no save at all, only words where pages should be\n";
  std::ofstream(data / "save.db", std::ios::binary) << garbage;

  const Outcome first =
      run("./crosstap-drive --scene Main_pop --seed 2 --data-dir " + data.string(), kOneGame);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(lines(first.err), 1) << first.err;
  EXPECT_NE(first.err.find("damaged"), std::string::npos) << first.err;
  ASSERT_EQ(first.answers.size(), 1U);
  EXPECT_EQ(first.answers[0]["store"].value("playcount", 0), 1) << "the game over was not kept";

  fs::path kept;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().filename().string().starts_with("save.db.damaged")) kept = entry.path();
  }
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(first.err.find(kept.filename().string()), std::string::npos) << first.err;
  std::ifstream keptFile(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), garbage);

  // The fresh save holds the game: the next launch is quiet and goes on from it.
  const Outcome second =
      run("./crosstap-drive --scene Main_pop --seed 2 --data-dir " + data.string(), kOneGame);
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.err, "");
  ASSERT_EQ(second.answers.size(), 1U);
  EXPECT_EQ(second.answers[0]["store"].value("playcount", 0), 2);
}

TEST(BadInput, FolderThatCannotBeWrittenIsSaidAndTheGamePlaysWithoutSaving) {
  // A folder below a plain file can never be made, whoever runs the test.
  const fs::path base = freshDataDir("unwritable");
  fs::create_directories(base);
  std::ofstream(base / "plain") << "a file, not a folder\n";
  const fs::path data = base / "plain" / "save";

  const Outcome result =
      run("./crosstap-drive --scene Main_pop --seed 2 --data-dir " + data.string(), kOneGame);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(lines(result.err), 1) << result.err;
  EXPECT_NE(result.err.find("cannot write the data folder " + data.string()), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("playing without saving"), std::string::npos) << result.err;
  ASSERT_EQ(result.answers.size(), 1U);
  EXPECT_EQ(result.answers[0]["store"].value("playcount", 0), 1) << "the game kept no count";
  EXPECT_EQ(result.answers[0]["faults"], 0);
}

TEST(BadInput, StoredValuesOfTheWrongTypeReadAsTheirDefaults) {
  const fs::path data = freshDataDir("wrongtypes");
  // Words and a fraction where whole numbers belong, and a whole number for the speed.
  writeSave(data,
            "INSERT INTO prefs VALUES('playcount', 2.5), ('Bestscore', 'lots'), "
            "('starclick', x'01'), ('Score', NULL), ('ContinueSpeed', 7);");
  const Outcome result =
      run("./crosstap-drive --scene Main_pop --seed 2 --data-dir " + data.string(), kOneGame);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  ASSERT_EQ(result.answers.size(), 1U);
  const json& store = result.answers[0]["store"];
  EXPECT_EQ(store["playcount"], 1) << "2.5 games read as none, and this one counts";
  EXPECT_TRUE(store["playcount"].is_number_integer());
  EXPECT_EQ(store["Score"], 0);
  EXPECT_FALSE(store.contains("Bestscore")) << "words are no best score";
  EXPECT_FALSE(store.contains("starclick")) << "bytes are no flag";
  EXPECT_TRUE(store["ContinueSpeed"].is_number_float());
  EXPECT_EQ(result.answers[0]["faults"], 0);
}

TEST(BadInput, NoDisplayIsOneLineAndAFailingExit) {
  const fs::path data = freshDataDir("nodisplay");
  // A login session without a window system: it has its runtime folder, but no display.
  const fs::path runtime = freshDataDir("runtime");
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const Outcome result = run(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + runtime.string() +
      " ./crosstap --data-dir " + data.string());
  EXPECT_NE(result.exitCode, 0);
  EXPECT_EQ(lines(result.err), 1) << result.err;
  EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(data / "save.db")) << "nothing is touched before the window opens";
}

/// A display of our own for the window game, when the machine has Xvfb.
class WindowGame : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
    // Xvfb picks a free display itself and writes its number down the pipe: tests that run at
    // once each get their own server, never another test's that may go away under them.
    std::array<int, 2> pipeEnds{};
    if (::pipe(pipeEnds.data()) != 0) return;
    xvfb_ = ::fork();
    if (xvfb_ == 0) {
      ::close(pipeEnds[0]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string fd = std::to_string(pipeEnds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "720x1280x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string number;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    for (char c = 0; ::poll(&ready, 1, 5000) > 0 && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n';) {
      number += c;
    }
    ::close(pipeEnds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  static void TearDownTestSuite() {
    if (xvfb_ > 0) {
      ::kill(xvfb_, SIGTERM);
      ::waitpid(xvfb_, nullptr, 0);
    }
  }
  void SetUp() override {
    if (display_.empty()) GTEST_SKIP() << "no Xvfb to give the game a display";
  }
  /// The window game with `arguments`, asked to close after `seconds` as a window manager would.
  static Outcome play(const std::string& environment, const std::string& arguments,
                      double seconds) {
    return run("( " + windowGame(environment, arguments) + " & game=$!; sleep " +
               std::to_string(seconds) + "; kill -TERM $game 2>/dev/null; wait $game )");
  }
  static std::string windowGame(const std::string& environment, const std::string& arguments) {
    return "env DISPLAY=" + display_ + " " + environment + " ./crosstap " + arguments;
  }

  static inline std::string display_;
  static inline pid_t xvfb_ = -1;
};

TEST_F(WindowGame, NoSoundDeviceIsSaidOnceAndTheGamePlaysSilently) {
  const fs::path data = freshDataDir("nosound");
  // No sound system the library may use: as a machine without a sound card.
  const Outcome result = play("ALSOFT_DRIVERS=none-at-all", "--data-dir " + data.string(), 3);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "crosstap: no sound device could be opened; playing silently\n");
  EXPECT_TRUE(fs::exists(data / "save.db")) << "the game did not get as far as its save";
}

TEST_F(WindowGame, UnknownSceneAndMissingAssetEndTheWindowGameWithOneLine) {
  struct Case {
    const char* arguments;
    const char* words;
    long lines;  // a missing asset is found after the sound device has had its say
  };
  const Case cases[] = {
      {"--scene Nowhere", "unknown scene \"Nowhere\"", 1},
      {"--asset-dir /nonexistent-assets", "missing sound asset", 2},
  };
  for (const Case& c : cases) {
    const Outcome result =
        run(windowGame("ALSOFT_DRIVERS=none-at-all", std::string(c.arguments) + " --data-dir " +
                                                         freshDataDir("window-bad").string()));
    EXPECT_NE(result.exitCode, 0) << c.arguments;
    EXPECT_EQ(lines(result.err), c.lines) << c.arguments << ": " << result.err;
    EXPECT_NE(result.err.find(c.words), std::string::npos) << c.arguments << ": " << result.err;
  }
}

// Damaged sound files in the asset folder ---------------------------------------------------
// A sound that cannot be played costs that sound alone: it is said once and the game plays on.

/// An asset folder of the game's own files in which some sounds are swapped for damaged ones;
/// it goes when the test ends, however it ends.
class DamagedAssets {
 public:
  DamagedAssets() {
    std::string pattern = (fs::temp_directory_path() / "crosstap-damaged-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    const fs::path assets = CROSSTAP_SOURCE_DIR "/assets";
    fs::create_directory_symlink(assets / "music", root_ / "music");
    fs::create_directory(root_ / "sounds");
    for (const auto& sound : fs::directory_iterator(assets / "sounds")) {
      fs::create_symlink(sound.path(), root_ / "sounds" / sound.path().filename());
    }
  }
  ~DamagedAssets() { fs::remove_all(root_); }
  DamagedAssets(const DamagedAssets&) = delete;
  DamagedAssets& operator=(const DamagedAssets&) = delete;

  [[nodiscard]] const fs::path& root() const { return root_; }
  /// Puts `bytes` in place of the sound file `name`; returns its path.
  fs::path swap(const std::string& name, const std::string& bytes) {
    fs::path path = root_ / "sounds" / name;
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

 private:
  fs::path root_;
};

TEST_F(WindowGame, DamagedSoundsAreSaidOnceEachAndTheGamePlaysOnWithoutThem) {
  DamagedAssets assets;
  const std::string tone = crosstap::flac::writeTone(assets.root() / "tone.flac");
  std::string lying = tone;
  // The most frames a FLAC header can give: 128 GB of samples, were it believed.
  crosstap::flac::setLength(lying, (1ULL << 36) - 1);
  struct Case {
    const char* sound;  // one that a round loads as it starts
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"pop_button.ogg", lying, "it holds 4410 of the 68719476735 frames its header gives"},
      {"gift_box.ogg", tone.substr(0, tone.size() / 2), "of the 4410 frames its header gives"},
      {"lock_break.ogg", "", "Format not recognised"},
      {"pop_burst.ogg", "no sound, only words\n", "Format not recognised"},
  };
  std::vector<fs::path> paths;
  for (const Case& c : cases) paths.push_back(assets.swap(c.sound, c.bytes));

  // A sound device that plays to nowhere: the game decodes its sounds as it would for a speaker.
  const fs::path data = assets.root() / "data";
  const Outcome result = play(
      "ALSOFT_DRIVERS=null",
      "--scene Main_pop --asset-dir " + assets.root().string() + " --data-dir " + data.string(), 5);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(lines(result.err), std::ssize(cases)) << result.err;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string said = "crosstap: cannot play " + paths[i].string() + ": ";
    const auto at = result.err.find(said);
    ASSERT_NE(at, std::string::npos) << cases[i].sound << " was not said: " << result.err;
    const std::string line = result.err.substr(at, result.err.find('\n', at) - at);
    EXPECT_NE(line.find(cases[i].reason), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("; it is silent")) << line;
  }
  EXPECT_TRUE(fs::exists(data / "save.db")) << "the game did not get as far as its save";
}

}  // namespace
