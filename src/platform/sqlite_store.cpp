// The save on disk: opening it (a damaged file put aside, a busy one waited for), reading and
// writing the stored keys, and a frame's hold on the write lock.

#include "platform/sqlite_store.h"

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

namespace crosstap {

namespace fs = std::filesystem;

struct SqliteStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* dataVersion = nullptr;  // changes when another connection commits
  std::int64_t lastDataVersion = 0;
  bool inFrame = false;  // a frame's write transaction is open
  int waitMs = 0;        // how long the next wait for another copy's lock may last
  ~Connection() {
    sqlite3_finalize(dataVersion);
    sqlite3_close(db);
  }
  /// The file's data version now, or -1 when it cannot be read.
  std::int64_t readDataVersion() {
    if (dataVersion == nullptr) return -1;
    std::int64_t version = -1;
    if (sqlite3_step(dataVersion) == SQLITE_ROW) version = sqlite3_column_int64(dataVersion, 0);
    sqlite3_reset(dataVersion);
    return version;
  }
};

namespace {

// How long a commit waits for another copy of the game to finish writing, and how long a frame
// waits for another copy's frame before it goes on without the lock.
constexpr int kCommitWaitMs = 1000;
constexpr int kFrameWaitMs = 500;

// SQLite's own wait sleeps ever longer between its tries, so a copy whose frames follow each
// other closely could keep the lock from a waiting copy until the wait runs out; a short,
// steady poll takes the first gap between two frames.
int pollWhileBusy(void* waitMs, int tries) {
  constexpr int kPollUs = 200;
  if (tries * kPollUs >= *static_cast<const int*>(waitMs) * 1000) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(kPollUs));
  return 1;
}

bool exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    spdlog::debug("sqlite: {}: {}", sql, message != nullptr ? message : "?");
    sqlite3_free(message);
    return false;
  }
  return true;
}

/// Ends a transaction that wrote nothing or failed. A COMMIT that failed can leave it open, and
/// an open transaction would keep every later frame, and the other copy, from the save.
void rollBack(sqlite3* db) {
  if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
}

enum class Opened { Sound, Busy, Damaged, Unusable };

/// Opens the file and checks that it is a sound save with our table. Only a file that SQLite
/// finds damaged counts as damaged: another copy of the game creating or writing the save at the
/// same moment is no reason to put it aside.
Opened openChecked(const fs::path& path, sqlite3*& out) {
  out = nullptr;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return Opened::Unusable;
  }
  sqlite3_busy_timeout(db, kCommitWaitMs);
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      rc = verdict != nullptr && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
  }
  sqlite3_finalize(check);
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)"}) {
    if (rc != SQLITE_OK) break;
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    out = db;
    return Opened::Sound;
  }
  spdlog::debug("sqlite: opening {}: {}", path.string(), sqlite3_errmsg(db));
  sqlite3_close(db);
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Opened::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Opened::Damaged;
    default:
      return Opened::Unusable;
  }
}

/// Opens the save, waiting a while for another copy of the game that holds it.
Opened openWaiting(const fs::path& path, sqlite3*& out) {
  Opened opened = openChecked(path, out);
  for (int attempt = 0; opened == Opened::Busy && attempt < 40; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    opened = openChecked(path, out);
  }
  return opened;
}

}  // namespace

SqliteStore::SqliteStore(std::unique_ptr<Connection> connection) : db_(std::move(connection)) {}
SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& dataDir, std::string& notice,
                                               std::string& error) {
  std::error_code fsError;
  fs::create_directories(dataDir, fsError);
  const fs::path path = fs::path(dataDir) / "save.db";
  // The write-ahead log lives beside the save, so the folder itself must be writable.
  if (::access(dataDir.c_str(), W_OK | X_OK) != 0 ||
      (fs::exists(path, fsError) && ::access(path.c_str(), W_OK) != 0)) {
    error = fmt::format("cannot write the data folder {}", dataDir);
    return nullptr;
  }
  sqlite3* db = nullptr;
  Opened opened = openWaiting(path, db);
  if (opened == Opened::Damaged) {
    // Keep the damaged save for whoever wants to look at it, and start a fresh one.
    const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
    fs::path kept = fs::path(dataDir) / fmt::format("save.db.damaged-{}", stamp);
    for (int n = 2; fs::exists(kept, fsError); ++n) {
      kept = fs::path(dataDir) / fmt::format("save.db.damaged-{}-{}", stamp, n);
    }
    std::error_code moveError;
    fs::rename(path, kept, moveError);
    if (moveError) {
      error = fmt::format("the save file {} is damaged and cannot be moved aside", path.string());
      return nullptr;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path side = path.string() + suffix;
      if (fs::exists(side, fsError)) fs::rename(side, kept.string() + suffix, fsError);
    }
    notice =
        fmt::format("the save file was damaged; kept it as {} and started afresh", kept.string());
    opened = openWaiting(path, db);
  }
  if (opened == Opened::Busy) {
    error = fmt::format("the save file {} is held by another program", path.string());
    return nullptr;
  }
  if (opened != Opened::Sound) {
    error = fmt::format("cannot write the data folder {}", dataDir);
    return nullptr;
  }
  auto connection = std::make_unique<Connection>();
  connection->db = db;
  connection->waitMs = kCommitWaitMs;
  sqlite3_busy_handler(db, pollWhileBusy, &connection->waitMs);
  sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &connection->dataVersion, nullptr);
  connection->lastDataVersion = connection->readDataVersion();
  return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(connection)));
}

std::map<std::string, StoredValue> SqliteStore::loadAll() {
  std::map<std::string, StoredValue> values;
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db_->db, "SELECT key, value FROM prefs", -1, &query, nullptr) !=
      SQLITE_OK) {
    return values;
  }
  while (sqlite3_step(query) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    if (key == nullptr) continue;
    switch (sqlite3_column_type(query, 1)) {
      case SQLITE_INTEGER:
        values.emplace(key, std::int64_t{sqlite3_column_int64(query, 1)});
        break;
      case SQLITE_FLOAT:
        values.emplace(key, sqlite3_column_double(query, 1));
        break;
      default:
        break;  // text, blobs and nulls are no value of ours: they read as the default
    }
  }
  sqlite3_finalize(query);
  return values;
}

bool SqliteStore::commit(const std::vector<std::pair<std::string, StoredValue>>& changes) {
  sqlite3* db = db_->db;
  const bool inFrame = std::exchange(db_->inFrame, false);
  if (!inFrame) {
    if (!exec(db, "BEGIN IMMEDIATE")) return false;
    // A frame that went on without the lock worked from what it read then; if another copy has
    // written since, these values could write over that copy's games. The next frame takes up
    // what it wrote and commits them again.
    if (db_->readDataVersion() != db_->lastDataVersion) {
      exec(db, "ROLLBACK");
      return false;
    }
  }
  sqlite3_stmt* upsert = nullptr;
  bool ok = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                               &upsert, nullptr) == SQLITE_OK;
  for (const auto& [key, value] : changes) {
    if (!ok) break;
    sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_int64(upsert, 2, *integer);
    } else {
      sqlite3_bind_double(upsert, 2, std::get<double>(value));
    }
    ok = sqlite3_step(upsert) == SQLITE_DONE;
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  if (ok && exec(db, "COMMIT")) return true;
  rollBack(db);
  return false;
}

std::optional<std::map<std::string, StoredValue>> SqliteStore::beginFrame() {
  sqlite3* db = db_->db;
  // A frame that another copy holds ends within milliseconds. When the lock does not come (that
  // copy is stopped), this frame goes on without it and its commit waits on its own.
  if (!db_->inFrame && sqlite3_get_autocommit(db) != 0) {
    db_->waitMs = kFrameWaitMs;
    db_->inFrame = exec(db, "BEGIN IMMEDIATE");
    db_->waitMs = kCommitWaitMs;
  }
  const std::int64_t version = db_->readDataVersion();
  if (version == db_->lastDataVersion) return std::nullopt;
  db_->lastDataVersion = version;
  return loadAll();
}

void SqliteStore::endFrame() {
  if (std::exchange(db_->inFrame, false) && !exec(db_->db, "COMMIT")) rollBack(db_->db);
}

}  // namespace crosstap
