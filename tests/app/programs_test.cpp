// The two programs as a user and a script meet them: options, bad input, and the driver's
// line protocol.

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/picture.h"
#include "support/temp_folder.h"

namespace {

struct Outcome {
  // Stays -1 when the shell itself did not end by exiting. A real exit status is 0 to 255, so no
  // check for a given code can match it by chance.
  int exitCode = -1;
  std::string out;  // standard output and standard error together
};

/// This test program's own folder, removed as it ends: runs of the suite side by side never
/// share one, and none leaves it behind.
const crosstap::testing::TempFolder& scratch() {
  // Made at the first call and kept until the program exits, so files left by one test are still
  // there for the next; each test writes over or removes the names it uses.
  static const crosstap::testing::TempFolder folder("crosstap-programs");
  return folder;
}

/// A file in this test program's own folder.
std::filesystem::path ownFile(const std::string& name) { return scratch() / name; }

/// Runs a program of the build with the shell, feeding it `input`.
Outcome run(const std::string& program, const std::string& arguments,
            const std::string& input = "") {
  const auto inputFile = ownFile("input.txt");
  // The unnamed stream closes at the end of this statement, so the input is written out before the
  // shell opens the file. A named stream could still hold it in its buffer.
  std::ofstream(inputFile) << input;
  // The arguments reach the shell unquoted: it splits them at spaces, and '' in them becomes one
  // empty argument. Should the cd fail, the program is not run and the status is not 0.
  const std::string command = std::string("cd ") + CROSSTAP_BINARY_DIR + " && ./" + program + " " +
                              arguments + " < " + inputFile.string() + " 2>&1";
  Outcome result;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.out += buffer.data();
  // Waits for the shell to end and gives a wait status, not an exit code: on Linux an exit with 2
  // comes back as 512, which WEXITSTATUS turns back into 2.
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

/// A data folder that starts empty.
std::string dataDir() {
  const auto dir = scratch() / "data";
  // The folder is removed and not made again, so the program has to make it. Every call clears the
  // same folder, so call this only when the last run's files are no longer needed.
  std::filesystem::remove_all(dir);
  return dir.string();
}

TEST(Programs, BadInputGetsOneClearLineAndAFailingExit) {
  // The second field is a part of the message to expect. 300x20000 is also far too tall a shape,
  // at about 67 times its width, so its words show that the range is what gets reported.
  const std::pair<const char*, const char*> cases[] = {
      {"--bogus", "bogus"},
      {"--scene Nowhere", "unknown scene"},
      {"--size 960x540", "not portrait"},
      {"--size 300x20000", "out of range"},
      {"--size large", "WIDTHxHEIGHT"},
      {"--platform amiga", "platform"},
      {"--asset-dir /nonexistent-assets", "missing sound asset"},
  };
  for (const auto& [arguments, words] : cases) {
    const Outcome result =
        run("crosstap-drive", std::string(arguments) + " --data-dir " + dataDir());
    EXPECT_NE(result.exitCode, 0) << arguments;
    EXPECT_NE(result.out.find(words), std::string::npos) << arguments << ": " << result.out;
    // Both streams are in the output, so a single newline means the message is one whole line and
    // nothing else was printed.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1)
        << arguments << ": " << result.out;
  }
}

TEST(Programs, SizesTheTitlesCannotHoldAreRefusedAndTheTabletLayoutHoldsSquarerOnes) {
  struct Case {
    const char* size;
    const char* model;
    bool held;
  };
  // The limits themselves are held, and one step past them is not: 800/500 is 1.6 and passes,
  // 800/510 is about 1.57 and fails; 1000/400 is 2.5 and passes, 1001/400 fails. The tablet's
  // range replaces the other rather than adding to it: 540x960, about 1.78, passes on Desktop and
  // fails on iPad8,1.
  const Case cases[] = {
      {"540x960", "Desktop", true},   {"500x800", "Desktop", true},    // 1.6 times as tall
      {"510x800", "Desktop", false},  {"500x520", "Desktop", false},   // near square
      {"768x1024", "Desktop", false}, {"768x1024", "iPad8,1", true},   // 4:3
      {"600x799", "iPad8,1", false},  {"768x1024", "ipad", false},     // the model as written
      {"400x1000", "Desktop", true},  {"400x1001", "Desktop", false},  // 2.5 times as tall
      {"400x1001", "iPad8,1", false}, {"500x700", "iPad8,1", true},    // 1.4 times as tall
      {"500x701", "iPad8,1", false},  {"540x960", "iPad8,1", false},
  };
  for (const Case& c : cases) {
    const std::string options = std::string("--scene STARTpop --size ") + c.size +
                                " --device-model " + c.model + " --data-dir " + dataDir();
    const Outcome result = run("crosstap-drive", options, "step 1\n");
    if (c.held) {
      EXPECT_EQ(result.exitCode, 0) << options << ": " << result.out;
      EXPECT_TRUE(result.out.starts_with("{")) << options << ": " << result.out;
    } else {
      EXPECT_EQ(result.exitCode, 2) << options;
      // Compared whole, so the refusal comes before any command is run: an answer to the step
      // would show up here.
      EXPECT_EQ(result.out,
                "crosstap: --size " + std::string(c.size) +
                    " is a shape the titles cannot hold: the height must be 1.6 to "
                    "2.5 times the width, or 4/3 to 1.4 times in the tablet layout of a "
                    "--device-model that names an iPad (such as iPad8,1)\n")
          << options;
    }
  }
}

TEST(Programs, HelpAndSceneListAnswerAndExit) {
  const Outcome help = run("crosstap", "--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option :
       {"--scene", "--list-scenes", "--size", "--seed", "--data-dir", "--language", "--platform",
        "--device-model", "--offline", "--verbose", "--config"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const Outcome scenes = run("crosstap", "--list-scenes");
  EXPECT_EQ(scenes.exitCode, 0);
  // Names, spelling and order must all match, so a scene added to the program has to be added here
  // too.
  EXPECT_EQ(scenes.out,
            "STARTpop\nStart_glass\nstart_cyber\nstart_digital\nStart_neon\nMain_pop\nMain_glass4\n"
            "Main_cyber3\nMain_digital3\nMain_neon\ndiagnostics\nlegacy_effects\nlegacy_glass\n"
            "legacy_tenslot\nlegacy_circle\nlegacy_degital\nlegacy_cyber\nlegacy_digital1\n"
            "legacy_digital2\npiano_main\nGAMEOVER\npop_contact_clear\nrising_fields\n");
}

TEST(Programs, EveryOptionInTheHelpIsInTheReadme) {
  std::ifstream file(std::string(CROSSTAP_SOURCE_DIR) + "/README.md");
  const std::string readme{std::istreambuf_iterator<char>(file), {}};
  const std::string help = run("crosstap", "--help").out;
  // Takes two hyphens, then a small letter, then small letters and hyphens, so a match ends at a
  // space, comma or equals sign.
  static const std::regex kOption{R"(--([a-z][a-z-]*))"};
  int options = 0;
  // The iterator refers to the help text and the regex without copying them, so both must be
  // variables that outlive the loop.
  for (auto it = std::sregex_iterator(help.begin(), help.end(), kOption);
       it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[0];
    if (name == "--help") continue;
    ++options;
    // Only the opening backquote is looked for, so the README may put an option's value inside the
    // same quotes.
    EXPECT_NE(readme.find("`" + name), std::string::npos) << name << " is not in the README";
  }
  // Without this floor, a help text that failed to print would pass, as the loop would have
  // nothing to check.
  EXPECT_GE(options, 18);
}

TEST(Programs, EmptyDataFolderIsRefusedNotTakenForTheDefault) {
  // Were it taken for the default, the game would make its folder in here.
  const auto home = scratch() / "home";
  const char* const before = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may make the pointer from getenv invalid. From here on the
  // pointer only tells whether the variable was set, so that unset and set to nothing are put back
  // differently.
  const std::string kept = before == nullptr ? "" : before;
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  const auto file = ownFile("settings.ini");
  // Where the second field is empty, the arguments stand alone. Otherwise it is the text of a
  // settings file, and the file's path is put after "--config ", whose last space keeps the two
  // apart.
  const std::pair<const char*, const char*> cases[] = {
      {"--data-dir ''", ""},
      {"--config ", "data-dir =\n"},
      {"--config ", "data-dir = \"\"\n"},
  };
  for (const auto& [arguments, contents] : cases) {
    std::ofstream(file) << contents;
    const std::string options =
        std::string(arguments) + (*contents != '\0' ? file.string() : std::string());
    const Outcome result = run("crosstap-drive", options, "step 1\n");
    EXPECT_EQ(result.exitCode, 2) << options;
    EXPECT_EQ(result.out,
              "crosstap: --data-dir must name a folder; leave it out for the default folder\n")
        << options;
  }
  if (before == nullptr) {
    ::unsetenv("XDG_DATA_HOME");
  } else {
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  }
  // The programs inherit XDG_DATA_HOME from this process, so a run that fell back to the default
  // would have left its folder here.
  EXPECT_FALSE(std::filesystem::exists(home / "crosstap"));
}

TEST(Programs, SettingsFileIsReadLikeOptions) {
  const auto file = ownFile("settings.ini");
  std::ofstream(file) << "# 設定: a comment in any language\nscene = Main_pop\nseed = 4\n";
  const Outcome result =
      run("crosstap-drive", "--config " + file.string() + " --data-dir " + dataDir(), "step 1\n");
  // Stops the test on a failed run, since output that is not JSON would make the parse below
  // throw.
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(nlohmann::json::parse(result.out)["scene"], "Main_pop");
}

TEST(Programs, SettingsFileRefusesWhatIsNotAnOptionInOneLine) {
  using namespace std::string_literals;
  const std::pair<std::string, const char*> cases[] = {
      {"scene = Main_pop\nseeed = 4\n", "line 2: unknown option \"seeed\""},
      {"# a comment\n\nverbose\n", "line 3 is not key = value"},
      {"[default]\nscene = Main_pop\n", "line 1 is not key = value"},
      {"config = other.ini\n", "unknown option \"config\""},
      // A key given twice, an option's or a flag's, is said as the game says the others.
      {"seed = 1\n# again\nseed = 2\n", "line 3: \"seed\" is given again (first on line 1)"},
      {"offline = true\noffline = false\n", "line 2: \"offline\" is given again (first on line 1)"},
      // Bytes that are not text, on a line of their own or as a value, are never echoed.
      {"scene = Main_pop\n\x01\x02\xff\xfe garbage\n", "line 2 is not text"},
      {"seed = \xff\xfe\n", "line 1 is not text"},
      {"language = \xc3(\n", "line 1 is not text"},  // a letter cut short
      {"scene = Main\x1b[2Jpop\n", "line 1 is not text"},
      {"scene = Main_pop\n\0\0\0\n"s, "line 2 is not text"},
  };
  for (const auto& [contents, words] : cases) {
    const auto file = ownFile("settings.ini");
    std::ofstream(file) << contents;
    const Outcome result =
        run("crosstap-drive", "--config " + file.string() + " --data-dir " + dataDir(), "step 1\n");
    EXPECT_EQ(result.exitCode, 2) << contents;
    EXPECT_TRUE(result.out.starts_with("crosstap: settings file line ")) << result.out;
    EXPECT_NE(result.out.find(words), std::string::npos) << contents << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    // Allows the newline and printable ASCII only, so neither a control character nor a byte of
    // 0x80 or more from the file can be in the message.
    EXPECT_TRUE(std::all_of(result.out.begin(), result.out.end(),
                            [](unsigned char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); }))
        << "bytes echoed: " << contents;
  }
}

std::vector<nlohmann::json> drive(const std::string& arguments, const std::string& commands) {
  // Each call starts from an emptied data folder, so no save carries over from one run to the
  // next.
  const Outcome result = run("crosstap-drive", arguments + " --data-dir " + dataDir(), commands);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  std::vector<nlohmann::json> answers;
  std::istringstream lines(result.out);
  // Gives one answer per line, in the order of the commands. Standard error is in the same text,
  // so a stray warning there makes the parse throw and the test fail.
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
  return answers;
}

TEST(Programs, DriverAnswersEveryCommandWithALineOfJson) {
  const auto answers = drive("--scene STARTpop --seed 3",
                             "step 0\nstep 10 20\ntap play\nstep 3\nfly away\nstep -1\npress 1\n"
                             "tap nothing-here\npress 0 0 secondary\nstep 1\n");
  // The answers below are picked by position, so a wrong count has to stop the test here.
  ASSERT_EQ(answers.size(), 10U);
  EXPECT_EQ(answers[0]["frame"], 0);
  EXPECT_EQ(answers[1]["frame"], 10);
  EXPECT_EQ(answers[1]["music"], nlohmann::json::array({"music/pop_title.ogg"}));
  EXPECT_EQ(answers[1]["sounds"], nlohmann::json::array({"music/pop_title.ogg"}));
  // The tap is answer 2; the new scene is looked for only after the frames of the next step have
  // run.
  EXPECT_EQ(answers[3]["scene"], "Main_pop");
  EXPECT_EQ(answers[3]["music"], nlohmann::json::array({"music/pop_play.ogg"}));
  // Each answer tells the sounds started since the one before.
  EXPECT_EQ(answers[3]["sounds"],
            nlohmann::json::array({"sounds/pop_button.ogg", "music/pop_play.ogg"}));
  // A bad command costs only its own answer: the driver goes on, answers the two commands after
  // these, and exits with 0.
  for (int bad : {4, 5, 6, 7}) EXPECT_TRUE(answers[bad].contains("error")) << answers[bad];
  EXPECT_FALSE(answers[8].contains("error"));
  EXPECT_TRUE(answers[9]["ad"].is_null());
  EXPECT_EQ(answers[9]["faults"], 0);
  // Every object has an id of its own and a place; the score is named "count".
  std::set<std::uint64_t> ids;
  bool score = false;
  for (const auto& object : answers[9]["objects"]) {
    EXPECT_TRUE(ids.insert(object["id"].get<std::uint64_t>()).second) << object;
    EXPECT_TRUE(object.contains("x") && object.contains("y"));
    // The name is tested first, so the text is looked up only on the score: on a const object,
    // operator[] must not be given a key that is not there.
    score = score || (object["name"] == "count" && object["text"] == "0");
  }
  EXPECT_TRUE(score);
}

TEST(Programs, SameSeedAndPressesGiveTheSameAnswers) {
  const std::string commands = "step 90\npress 0.5 1\npress -1 2\nstep 200\npress 0 0\nstep 400\n";
  // Whole answers are compared, ids and places included. The two runs are separate processes, one
  // after the other, so only the seed and the commands can make them alike.
  EXPECT_EQ(drive("--scene Main_pop --seed 8", commands),
            drive("--scene Main_pop --seed 8", commands));
}

TEST(Programs, DriverShotIsAPictureOfTheGameScreen) {
  const auto file = ownFile("shot.png");
  // A picture left by an earlier run must not pass for this one's.
  std::filesystem::remove(file);
  const auto answers =
      drive("--scene Main_pop --size 360x640", "step 30\nshot " + file.string() + "\n");
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_FALSE(answers[1].contains("error")) << answers[1];
  std::ifstream png(file, std::ios::binary);
  // A PNG starts with 8 bytes of signature, then 4 of length and 4 of chunk type, so the width is
  // at byte 16 and the height at 20. The bytes are unsigned because 640 ends in byte 128, which a
  // signed char would make negative.
  std::array<unsigned char, 24> header{};
  png.read(reinterpret_cast<char*>(header.data()), header.size());
  ASSERT_TRUE(png) << "no picture";
  const auto big = [&](int at) {
    // Highest byte first: 360 is stored as 0, 0, 1, 104, and 1 * 256 + 104 gives 360 again.
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(big(16), 360);
  EXPECT_EQ(big(20), 640);
}

TEST(Programs, EveryListedSceneRunsAndDrawsAPicture) {
  std::istringstream list(run("crosstap", "--list-scenes").out);
  int scenes = 0;
  for (std::string scene; std::getline(list, scene);) {
    ++scenes;
    const auto file = ownFile("scene-" + scene + ".png");
    const auto answers = drive("--scene " + scene + " --seed 5",
                               "step 60\npress 0.3 0.4\nstep 60\nshot " + file.string() + "\n");
    ASSERT_EQ(answers.size(), 4U) << scene;
    EXPECT_EQ(answers[3]["faults"], 0) << scene;
    const std::optional<crosstap::testing::Picture> picture =
        crosstap::testing::readPng(file.string());
    // Removed before the check that may leave the test, so no picture stays behind from a failed
    // scene.
    std::filesystem::remove(file);
    ASSERT_TRUE(picture.has_value()) << scene;
    // A blank picture is one colour; every scene draws far more than a handful.
    std::set<int> colours;
    for (const crosstap::testing::Rgb& p : picture->pixels)
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    EXPECT_GT(colours.size(), 16U) << scene << " looks blank";
  }
  // An empty list would run no scene and pass; this makes it fail.
  EXPECT_GE(scenes, 20);
}

TEST(Programs, ScreenshotButtonWritesIntoTheDataFolder) {
  // Kept in a variable because a second call to dataDir() would delete the folder, picture
  // included, before it is looked at.
  const std::string data = dataDir();
  const Outcome result = run("crosstap-drive", "--scene diagnostics --data-dir " + data,
                             "step 10\ntap scho\nstep 2\ntap scho\nstep 2\n");
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "Screenshot.png"));
}

TEST(Programs, PictureThatCannotBeWrittenIsAnErrorInItsAnswer) {
  // A data folder below a plain file can never be made: play goes on without saving, and neither
  // the picture the button asks for at its second press nor a shot into that folder is written.
  const auto plain = ownFile("plain");
  std::ofstream(plain) << "a file, not a folder\n";
  const auto data = plain / "save";
  const Outcome result = run("crosstap-drive", "--scene diagnostics --data-dir " + data.string(),
                             "step 10\ntap scho\nstep 2\ntap scho\nstep 2\nstep 1\nshot " +
                                 (data / "shot.png").string() + "\n");
  ASSERT_EQ(result.exitCode, 0) << result.out;
  std::vector<nlohmann::json> answers;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    // The run may also print plain lines on standard error, which would not parse, so only lines
    // that open an object are kept. This is why run() is used here and not drive().
    if (line.starts_with("{")) answers.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(answers.size(), 7U) << result.out;
  for (int fine : {0, 1, 2, 3, 5}) EXPECT_FALSE(answers[fine].contains("error")) << answers[fine];
  // The error comes with the step after the second tap, not with the tap itself. With no error in
  // the answer, value() gives "" and the comparison fails without throwing.
  EXPECT_EQ(answers[4].value("error", ""), "could not write " + (data / "Screenshot.png").string());
  // 10 + 2 + 2 + 1 frames make 15; the taps add none.
  EXPECT_EQ(answers[5]["frame"], 15) << "the step ran all its frames all the same";
  EXPECT_EQ(answers[6].value("error", ""), "could not write " + (data / "shot.png").string());
}

}  // namespace
