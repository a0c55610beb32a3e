#include "platform/sqlite_store.h"

#include <chrono>
#include <filesystem>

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

/// Opens the file and checks that it is a sound save with our table; nullptr if not.
sqlite3* openChecked(const fs::path& path, bool& damaged) {
  damaged = false;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 1000);
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  ok = ok && exec(db, "PRAGMA journal_mode=WAL") && exec(db, "PRAGMA synchronous=FULL") &&
       exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
  if (!ok) {
    damaged = true;
    sqlite3_close(db);
    return nullptr;
  }
  return db;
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
  bool damaged = false;
  sqlite3* db = openChecked(path, damaged);
  if (db == nullptr && damaged) {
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
    db = openChecked(path, damaged);
  }
  if (db == nullptr) {
    error = fmt::format("cannot write the data folder {}", dataDir);
    return nullptr;
  }
  auto connection = std::make_unique<Connection>();
  connection->db = db;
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
  if (!exec(db, "BEGIN IMMEDIATE")) return false;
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
  if (!ok) {
    exec(db, "ROLLBACK");
    return false;
  }
  return exec(db, "COMMIT");
}

std::optional<std::map<std::string, StoredValue>> SqliteStore::reloadIfChanged() {
  const std::int64_t version = db_->readDataVersion();
  if (version == db_->lastDataVersion) return std::nullopt;
  db_->lastDataVersion = version;
  return loadAll();
}

}  // namespace crosstap
