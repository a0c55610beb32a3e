// The save on disk: values kept across a reopen, frames that take up another copy's commits, a
// frame without the lock that may not write over them, a damaged save put aside, and a folder
// that cannot be written.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "platform/sqlite_store.h"

namespace crosstap {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, StoredValue>;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "crosstap-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<SqliteStore> open() {
    std::string notice;
    std::string error;
    auto store = SqliteStore::open(dir_.string(), notice, error);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_EQ(notice, "");
    return store;
  }

  fs::path dir_;
};

TEST_F(StoreTest, ReopenedSaveKeepsIntsAndFloatsAndReadsTextAsMissing) {
  {
    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->commit({{"plays", std::int64_t{12}},
                               {"big", std::int64_t{1} << 40},
                               {"best", 2.0},  // a whole float stays a float
                               {"speed", 1.25}}));
    ASSERT_TRUE(store->commit({{"plays", std::int64_t{13}}}));
  }
  // Another program leaves words where numbers belong.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "save.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('name', 'Ann'), ('digits', '5')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto store = open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->loadAll(), (Values{{"big", std::int64_t{1} << 40},
                                      {"best", 2.0},
                                      {"plays", std::int64_t{13}},
                                      {"speed", 1.25}}));
}

TEST_F(StoreTest, FramesTakeUpAnotherCopysCommitsAndNotTheirOwn) {
  auto mine = open();
  auto other = open();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(mine->beginFrame(), std::nullopt) << "nobody has written yet";
  ASSERT_TRUE(mine->commit({{"plays", std::int64_t{1}}}));
  EXPECT_EQ(mine->beginFrame(), std::nullopt) << "its own commit is no news to a copy";
  mine->endFrame();

  EXPECT_EQ(other->beginFrame(), (Values{{"plays", std::int64_t{1}}}));
  other->endFrame();
  EXPECT_EQ(other->beginFrame(), std::nullopt) << "the news is told once";
  ASSERT_TRUE(other->commit({{"best", std::int64_t{9}}}));

  EXPECT_EQ(mine->beginFrame(), (Values{{"best", std::int64_t{9}}, {"plays", std::int64_t{1}}}));
  mine->endFrame();
  // A frame that wrote nothing leaves the save free for the other copy.
  ASSERT_TRUE(other->commit({{"best", std::int64_t{10}}}));
  EXPECT_EQ(mine->loadAll().at("best"), StoredValue{std::int64_t{10}});
}

TEST_F(StoreTest, AFrameWithoutTheLockCommitsOnlyWhenNoOtherCopyWroteMeanwhile) {
  auto mine = open();
  auto other = open();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(other, nullptr);
  // The other copy holds the save past this one's wait; nobody writes meanwhile.
  EXPECT_EQ(other->beginFrame(), std::nullopt);
  EXPECT_EQ(mine->beginFrame(), std::nullopt);
  other->endFrame();
  ASSERT_TRUE(mine->commit({{"plays", std::int64_t{1}}}));

  // This time the other copy counts a game before this one's commit: taking 1 for the count it
  // read would write over that game, so nothing is written until this copy has taken it up.
  EXPECT_EQ(other->beginFrame(), (Values{{"plays", std::int64_t{1}}}));
  EXPECT_EQ(mine->beginFrame(), std::nullopt);
  ASSERT_TRUE(other->commit({{"plays", std::int64_t{2}}}));
  EXPECT_FALSE(mine->commit({{"plays", std::int64_t{2}}}));
  EXPECT_EQ(mine->loadAll(), (Values{{"plays", std::int64_t{2}}}));
  EXPECT_EQ(mine->beginFrame(), (Values{{"plays", std::int64_t{2}}}));
  ASSERT_TRUE(mine->commit({{"plays", std::int64_t{3}}}));
  EXPECT_EQ(other->loadAll(), (Values{{"plays", std::int64_t{3}}}));
}

TEST_F(StoreTest, DamagedSaveIsKeptAsideAndAFreshOneWorks) {
  const std::string garbage(4096, '\x5a');
  std::ofstream(dir_ / "save.db", std::ios::binary) << garbage;

  std::string notice;
  std::string error;
  auto store = SqliteStore::open(dir_.string(), notice, error);
  ASSERT_NE(store, nullptr) << error;
  fs::path kept;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    if (entry.path().filename().string().starts_with("save.db.damaged")) kept = entry.path();
  }
  ASSERT_FALSE(kept.empty()) << "the damaged save should be kept under another name";
  EXPECT_EQ(contents(kept), garbage);
  EXPECT_NE(notice.find(kept.filename().string()), std::string::npos) << notice;

  EXPECT_TRUE(store->loadAll().empty());
  ASSERT_TRUE(store->commit({{"plays", std::int64_t{1}}}));
  EXPECT_EQ(store->loadAll(), (Values{{"plays", std::int64_t{1}}}));
}

TEST_F(StoreTest, FolderThatCannotBeWrittenGivesNoStoreAndSaysWhy) {
  // A path below a plain file can never be a folder, whoever runs the test.
  std::ofstream(dir_ / "afile") << "not a folder";
  const std::string unwritable = (dir_ / "afile" / "sub").string();
  std::string notice;
  std::string error;
  EXPECT_EQ(SqliteStore::open(unwritable, notice, error), nullptr);
  EXPECT_NE(error.find(unwritable), std::string::npos) << error;
}

}  // namespace
}  // namespace crosstap
